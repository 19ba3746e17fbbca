#include <QApplication>
#include <gtest/gtest.h>

#include "platform/forms/DesignFonts.h"
#include "platform/wordprocessor/Engine.h"

// Set up as the program sets itself up: its design fonts before anything
// reads the font configuration, one application object for the whole run,
// and the document engine, which can start only once per process, closed the
// way the program closes it.
int main(int argc, char** argv) {
    forms::ProvideDesignFonts();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    wordprocessor::Engine::shutdown();
    return result;
}
