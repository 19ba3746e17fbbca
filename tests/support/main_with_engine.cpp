#include <gtest/gtest.h>
#include <QApplication>

#include "platform/forms/DesignFonts.h"
#include "platform/wordprocessor/Engine.h"
#include "platform/wordprocessor/Server.h"

// Set up as the program sets itself up: its design fonts before anything
// reads the font configuration, the word processor registered with its
// engine warming up, one application object for the whole run, and the
// engine (which can start only once per process) closed before Qt goes.
int main(int argc, char** argv) {
    forms::ProvideDesignFonts();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    wordprocessor::registerServer();
    wordprocessor::Engine::startInBackground();
    const int result = RUN_ALL_TESTS();
    wordprocessor::Engine::shutdown();
    return result;
}
