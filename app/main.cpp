#include "app/Startup.h"

#include <exception>

int main(int argc, char** argv) {
    // app::Run shows every failure itself; this only keeps one that slipped
    // through from ending in std::terminate and a core dump.
    try {
        return app::Run(argc, argv);
    } catch (...) {
        return 1;
    }
}
