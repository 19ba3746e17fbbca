#include <gtest/gtest.h>

#include "app/Startup.h"

// Set up as the program sets itself up, word processor included, with one
// application object for the whole run; the engine (which can start only
// once per process) closes before Qt goes.
int main(int argc, char** argv) {
    app::Startup startup(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return startup.finish(RUN_ALL_TESTS());
}
