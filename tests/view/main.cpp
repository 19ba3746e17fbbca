#include <gtest/gtest.h>

#include <memory>

#include <QApplication>

#include "FakeDocument.h"
#include "PageViewFixture.h"

// Every page view here shows a document of its own in place of the engine's.
std::shared_ptr<wordprocessor::EngineDocument> viewtest::pageViewDocument() { return std::make_shared<FakeDocument>(); }

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
