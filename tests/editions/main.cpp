#include <QApplication>
#include <gtest/gtest.h>

#include "platform/wordprocessor/Engine.h"

// One application object for the whole run; the document engine, which can
// start only once per process, is closed the way the program closes it.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    wordprocessor::Engine::shutdown();
    return result;
}
