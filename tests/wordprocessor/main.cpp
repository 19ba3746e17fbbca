#include <gtest/gtest.h>

#include <cstring>

#include <QApplication>

#include "platform/wordprocessor/Engine.h"

// The engine starts once per process, so one process runs every test; it is
// started at once, as the program does, and closed the way the program does.
//
// With --exit-while-starting or --exit-without-shutdown the binary instead
// plays a program that quits at once, for ShutdownTest to watch from outside.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--exit-while-starting") == 0) {
        wordprocessor::Engine::startInBackground();
        wordprocessor::Engine::shutdown();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--exit-without-shutdown") == 0) {
        wordprocessor::Engine::startInBackground();
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    wordprocessor::Engine::startInBackground();
    const int result = RUN_ALL_TESTS();
    wordprocessor::Engine::shutdown();
    return result;
}
