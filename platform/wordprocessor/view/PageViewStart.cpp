// How the view starts: with its document or before it, and with the saved
// picture of its first view (StartPicture) standing in until the live one is
// drawn.

#include "platform/wordprocessor/view/PageView.h"

namespace wordprocessor {

void PageView::makeRenderer() {
    renderer_ = std::make_unique<TileRenderer>(
        document_, [this](DrawnBlock b) { takeBlock(std::move(b)); },
        [this](RenderResult r) { takeResult(std::move(r)); });
}

void PageView::setDocument(std::shared_ptr<EngineDocument> document) {
    if (document_)
        return;
    document_ = std::move(document);
    if (!document_) {
        startPicture_.drop();
        viewport()->update();
        return;
    }
    layout_ = PageLayout(pageRects(document_.get()));
    pictures_.assign(static_cast<std::size_t>(layout_.count()), QImage());
    makeRenderer();
    setUpDocumentText();
    relayoutKeepingTop();
    // The live view starts where the picture standing in for it was taken.
    // No tile is drawn yet: the tiles begin where the view now does, as they
    // did in the view the picture was taken of.
    if (startPicture_.scrollToPicture()) {
        planner_.forgetGrids();
        planner_.alignGrids(planView());
    }
}

void PageView::useSavedViews(SavedViews views, QByteArray documentDigest) {
    startPicture_.use(std::move(views), std::move(documentDigest));
    viewport()->update();
}

}  // namespace wordprocessor
