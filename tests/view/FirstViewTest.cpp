// When the saved first view is saved, shown and dropped, told only how the
// view is: no widget, only a folder of pictures.
#include <gtest/gtest.h>

#include <functional>

#include <QTemporaryDir>

#include "platform/wordprocessor/view/FirstView.h"

namespace {

using wordprocessor::FirstView;
using wordprocessor::SavedViews;

// The digest of fixed bytes serves as the document key that saved views are filed under.
const QByteArray kDocument = wordprocessor::documentDigest(std::vector<std::uint8_t>{'d', 'o', 'c'});

// A view at its start position with a fit, its document there and drawn.
FirstView::State complete() {
    // Size 320×200 at ratio 1.5 with fit 2, so its picture is 480×300 device pixels.
    return {.viewSize = QSize(320, 200), .devicePixelRatio = 1.5, .fit = 2, .hasDocument = true, .rendered = true};
}

QImage picture(const FirstView::State& state) {
    // The image is sized in device pixels and tagged with the ratio, so its logical size equals
    // viewSize.
    QImage image(state.viewSize * state.devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    image.setDevicePixelRatio(state.devicePixelRatio);
    return image;
}

class FirstViewTest : public testing::Test {
protected:
    // Saves the view `state` shows, as the first view of an earlier Start.
    void saveAs(const FirstView::State& state, QPoint scroll) {
        // A separate FirstView stands for the earlier Start; it writes into the shared views
        // folder that later FirstViews read.
        FirstView earlier(views, kDocument);
        const std::optional<wordprocessor::SavedViewKey> key = earlier.keyToSave(state);
        ASSERT_TRUE(key);
        // Saved with the given scroll and a scroll maximum of (0, 900), which the tests read back
        // through pictureView.
        earlier.save(*key, {picture(state), scroll, QPoint(0, 900)});
        EXPECT_FALSE(earlier.keyToSave(state)) << "saved once";
    }

    QTemporaryDir dir;
    SavedViews views{dir.path()};
};

// A saved picture is offered only for a state with the same size, ratio and fit. It is withdrawn
// for good once the loaded document has been rendered.
TEST_F(FirstViewTest, ThePictureStandsInForExactlyItsViewUntilTheLiveOneTakesOver) {
    ASSERT_NO_FATAL_FAILURE(saveAs(complete(), QPoint(0, 40)));

    FirstView::State waiting = complete();  // the next Start, before the document
    waiting.hasDocument = false;
    waiting.rendered = false;
    FirstView start(views, kDocument);
    EXPECT_FALSE(start.picture(waiting).isNull());
    const wordprocessor::SavedView* standing = start.pictureView(waiting);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->scroll, QPoint(0, 40));
    EXPECT_EQ(standing->scrollMaximum, QPoint(0, 900));
    // Each change alters one of the three values the picture is matched on, and must hide the
    // picture.
    const std::vector<std::pair<const char*, std::function<void(FirstView::State&)>>> others{
        {"another size", [](FirstView::State& s) { s.viewSize.rwidth() += 1; }},
        {"another pixel ratio", [](FirstView::State& s) { s.devicePixelRatio = 1; }},
        {"another fit", [](FirstView::State& s) { s.fit = 1; }},
    };
    for (const auto& [what, change] : others) {
        SCOPED_TRACE(what);
        FirstView::State other = waiting;
        change(other);
        EXPECT_TRUE(start.picture(other).isNull());
        EXPECT_FALSE(start.pictureView(other));
    }
    // A FirstView for another document key finds no saved picture, even for the same view.
    EXPECT_TRUE(FirstView(views, "another document").picture(waiting).isNull());
    // A mismatch only hides the picture; it does not drop it.
    EXPECT_FALSE(start.picture(waiting).isNull()) << "back to its own view";

    FirstView::State loaded = waiting;
    loaded.hasDocument = true;
    // A loaded document alone keeps the picture up; only a rendered view ends it.
    EXPECT_FALSE(start.picture(loaded).isNull()) << "until the live view is drawn";
    loaded.rendered = true;
    EXPECT_TRUE(start.picture(loaded).isNull());
    EXPECT_TRUE(start.picture(waiting).isNull()) << "never again once dropped";
    EXPECT_FALSE(start.pictureView(waiting));
}

// Before a document arrives, the picture stays even with moved set, until drop is called. With the
// document present, a moved view drops the picture at once, and it stays dropped.
TEST_F(FirstViewTest, ThePictureGoesWhenTheLiveViewMovesOrNoDocumentComes) {
    ASSERT_NO_FATAL_FAILURE(saveAs(complete(), QPoint()));
    FirstView::State state = complete();
    state.rendered = false;
    state.moved = true;

    state.hasDocument = false;
    FirstView beforeDocument(views, kDocument);
    EXPECT_FALSE(beforeDocument.picture(state).isNull()) << "nothing it stands for has moved yet";
    beforeDocument.drop();
    EXPECT_TRUE(beforeDocument.picture(state).isNull());

    state.hasDocument = true;
    FirstView moved(views, kDocument);
    EXPECT_TRUE(moved.picture(state).isNull());
    state.moved = false;
    EXPECT_TRUE(moved.picture(state).isNull()) << "never again once dropped";
}

// keyToSave answers only for the first state given to it, and only if that state is complete. A
// first state that moved, has no fit, or failed to render uses up the chance; a state without a
// document does not.
TEST_F(FirstViewTest, OnlyTheFirstCompleteViewAStartLeadsToIsSaved) {
    const std::vector<std::pair<const char*, std::function<void(FirstView::State&)>>> notThatView{
        {"moved", [](FirstView::State& s) { s.moved = true; }},
        {"no fit", [](FirstView::State& s) { s.fit = 0; }},
        {"rendering failed", [](FirstView::State& s) { s.renderFailed = true; }},
    };
    for (const auto& [what, change] : notThatView) {
        SCOPED_TRACE(what);
        FirstView::State first = complete();
        change(first);
        FirstView view(views, kDocument);
        EXPECT_FALSE(view.keyToSave(first));
        EXPECT_FALSE(view.keyToSave(complete())) << "only the first complete view";
    }

    FirstView::State noDocument = complete();
    noDocument.hasDocument = false;
    FirstView waiting(views, kDocument);
    EXPECT_FALSE(waiting.keyToSave(noDocument));
    EXPECT_TRUE(waiting.keyToSave(complete())) << "the live view still to come is the first";

    // Once a view is saved for this document, a fresh FirstView offers no key, even for a complete
    // state.
    ASSERT_NO_FATAL_FAILURE(saveAs(complete(), QPoint()));
    EXPECT_FALSE(FirstView(views, kDocument).keyToSave(complete())) << "saved at an earlier Start";
}

}  // namespace
