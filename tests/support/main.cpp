#include <gtest/gtest.h>

#include "app/Startup.h"

// Widget tests need one application object for the whole run, set up as the
// program sets itself up; the word processor is left out, so that tests put
// a recording stand-in in its place.
int main(int argc, char** argv) {
    app::Startup startup(argc, argv, app::Startup::WordProcessor::None);
    ::testing::InitGoogleTest(&argc, argv);
    return startup.finish(RUN_ALL_TESTS());
}
