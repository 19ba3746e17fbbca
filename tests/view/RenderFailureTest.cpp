#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "platform/wordprocessor/view/PageView.h"

using wordprocessor::EngineDocument;
using wordprocessor::PageView;

namespace {

// Three letter-sized pages that the engine draws white, after failing as
// often as it is told to.
class FailingDocument : public EngineDocument {
public:
    std::atomic<int> failuresLeft{0};
    std::atomic<int> calls{0};

    int pageCount() const override { return 3; }
    QRect pageRect(int index) const override { return QRect(0, index * 16000, 12240, 15840); }
    QSize documentSize() const override { return {12240, 48000}; }
    void renderInto(const QRect&, QImage& target) override {
        ++calls;
        if (failuresLeft.fetch_sub(1) > 0)
            throw std::runtime_error("engine down");
        target.fill(Qt::white);
    }
    QImage::Format pixelFormat() const override { return QImage::Format_ARGB32_Premultiplied; }
    QByteArray exportPdf() override { return {}; }
    QString text() const override { return {}; }
    void setEvents(wordprocessor::DocumentEvents) override {}
    void findAll(const QString&) override {}
    void selectFrom(QPoint) override {}
    void selectTo(QPoint) override {}
    void selectUnit(QPoint, TextUnit) override {}
    void selectAll() override {}
    void clearSelection() override {}
    wordprocessor::SelectedText selectedText(bool) override { return {}; }
    bool modified() const override { return false; }
};

struct RenderFailure : testing::Test {
    std::shared_ptr<FailingDocument> document = std::make_shared<FailingDocument>();
    QWidget site;
    PageView* view = nullptr;

    void show(int failures) {
        document->failuresLeft = failures;
        site.resize(500, 400);
        view = new PageView(document, &site);
        site.show();
    }
    // Lets the renderer work until it has nothing left to do in this state.
    void settle() {
        QTest::qWait(50);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !view->renderingPending(); }, 10000));
        QTest::qWait(50);
    }
};

}  // namespace

TEST_F(RenderFailure, NothingDrawnIsReportedOnceAndEachNewViewStateTriesAgainOnce) {
    show(2);
    QSignalSpy failed(view, &PageView::renderFailed);
    settle();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("engine down"));
    EXPECT_EQ(document->calls, 1) << "a failed state waits for the next one";
    EXPECT_FALSE(view->visibleAreaRendered());

    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 40);
    settle();
    EXPECT_EQ(document->calls, 2) << "one retry, which fails again";
    EXPECT_EQ(failed.count(), 1) << "reported once";

    view->setZoomPercent(80);
    settle();
    EXPECT_TRUE(view->visibleAreaRendered()) << "the engine is back";
    EXPECT_EQ(failed.count(), 1);
}

TEST_F(RenderFailure, AFailureAfterSomethingWasDrawnIsOnlyLogged) {
    show(0);
    QSignalSpy failed(view, &PageView::renderFailed);
    settle();
    ASSERT_TRUE(view->visibleAreaRendered());
    document->failuresLeft = 1;
    view->setZoomPercent(150);
    settle();
    EXPECT_FALSE(view->visibleAreaRendered());
    EXPECT_EQ(failed.count(), 0);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 40);
    settle();
    EXPECT_TRUE(view->visibleAreaRendered());
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
