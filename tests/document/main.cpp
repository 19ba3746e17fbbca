#include <QApplication>
#include <gtest/gtest.h>

#include "platform/wordprocessor/Engine.h"

// These tests use the real word processor: its engine goes, as in the
// program, after the forms and before the application object.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    wordprocessor::Engine::shutdown();
    return result;
}
