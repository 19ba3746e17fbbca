#include "platform/wordprocessor/view/SelectionLayer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/wordprocessor/view/DocumentCaret.h"
#include "platform/wordprocessor/view/DragAutoScroll.h"
#include "platform/wordprocessor/view/FindBar.h"
#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/TextSelection.h"

namespace wordprocessor {

namespace {

// Multiplied into the page: black text stays black on the colour.
const QColor kMatch(0xff, 0xee, 0x70);
const QColor kCurrentMatch(0xff, 0x96, 0x32);
const QColor kSelection(0x9c, 0xc8, 0xff);

// Every highlight the current state draws, in drawing order: the matches,
// the current one in its own colour, and the selection unless a match is
// current.
template <class Visit>
void forEachHighlight(const TextSelection& text, Visit visit) {
    for (std::size_t i = 0; i < text.matches().size(); ++i)
        for (const QRect& r : text.matches()[i])
            visit(r, static_cast<int>(i) == text.currentMatch() ? kCurrentMatch : kMatch);
    if (text.currentMatch() < 0)
        for (const QRect& r : text.rects())
            visit(r, kSelection);
}

// Top to bottom, then left to right, which a region takes in fastest.
bool above(const QRect& a, const QRect& b) {
    return std::tuple(a.top(), a.left(), a.bottom(), a.right()) < std::tuple(b.top(), b.left(), b.bottom(), b.right());
}

// Sorted, and each rectangle once.
void sortOut(std::vector<QRect>& rects) {
    std::sort(rects.begin(), rects.end(), above);
    rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
}

}  // namespace

SelectionLayer::SelectionLayer(std::shared_ptr<EngineDocument> document, PageView& view)
    : QObject(&view),
      view_(view),
      text_(new TextSelection(std::move(document), this)),
      findBar_(new FindBar(*text_, view)),
      caret_(new DocumentCaret(view, *text_)) {
    connect(text_, &TextSelection::changed, this, &SelectionLayer::updateHighlights);
    connect(text_, &TextSelection::currentMatchChanged, this, &SelectionLayer::showMatch);
    autoScroll_ = new DragAutoScroll(
        view.viewport(),
        [this](int dy) { view_.verticalScrollBar()->setValue(view_.verticalScrollBar()->value() + dy); },
        [this](QPointF point) {
            if (selecting_)
                text_->extendTo(view_.documentPointAt(point));
        });
}

QMenu* SelectionLayer::contextMenu() {
    auto* menu = new QMenu(&view_);
    QAction* copy = menu->addAction(QStringLiteral("Копировать"), text_, &TextSelection::copy);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(!text_->empty() || text_->currentMatch() >= 0);
    menu->addAction(QStringLiteral("Выделить всё"), text_, &TextSelection::selectAll)
        ->setShortcut(QKeySequence::SelectAll);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Найти…"), findBar_, &FindBar::open)->setShortcut(QKeySequence::Find);
    return menu;
}

bool SelectionLayer::keyPress(QKeyEvent* event) {
    if (caret_->keyPress(event))
        return true;
    if (event->matches(QKeySequence::Copy))
        text_->copy();
    else if (event->matches(QKeySequence::SelectAll))
        text_->selectAll();
    else if (event->key() == Qt::Key_Escape && findBar_->isVisible())
        findBar_->close();
    else
        return false;
    return true;
}

bool SelectionLayer::mousePress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return false;
    view_.setFocus(Qt::MouseFocusReason);
    const QPoint at = view_.documentPointAt(event->position());
    const QPoint moved = event->position().toPoint() - doubleClickPoint_;
    const bool thirdClick =
        doubleClickAt_ >= 0 &&
        QDateTime::currentMSecsSinceEpoch() - doubleClickAt_ < QApplication::doubleClickInterval() &&
        moved.manhattanLength() < QApplication::startDragDistance();
    doubleClickAt_ = -1;
    if (thirdClick) {
        text_->selectUnit(at, EngineDocument::TextUnit::Paragraph);
        return true;
    }
    selecting_ = true;
    if (event->modifiers() & Qt::ShiftModifier) {
        text_->extendTo(at);
    } else {
        text_->beginAt(at);
        caret_->placeAt(at);
    }
    return true;
}

bool SelectionLayer::mouseDoubleClick(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return false;
    selecting_ = false;
    doubleClickAt_ = QDateTime::currentMSecsSinceEpoch();
    doubleClickPoint_ = event->position().toPoint();
    text_->selectUnit(view_.documentPointAt(event->position()), EngineDocument::TextUnit::Word);
    return true;
}

bool SelectionLayer::mouseMove(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return false;
    text_->extendTo(view_.documentPointAt(event->position()));
    autoScroll_->follow(event->position());
    return true;
}

bool SelectionLayer::mouseRelease(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting_)
        return false;
    selecting_ = false;
    autoScroll_->stop();
    text_->endDrag();
    return true;
}

void SelectionLayer::paint(QPainter& painter) {
    const QWidget* viewport = view_.viewport();
    const double dpr = viewport->devicePixelRatioF();
    const QRect area = viewport->rect();
    std::vector<QRect> drawn;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    forEachHighlight(*text_, [&](const QRect& twips, const QColor& colour) {
        drawn.push_back(twips);
        const QRectF r = view_.viewportRectOf(twips);
        if (r.isEmpty() || !r.intersects(area))
            return;
        // Edges on whole device pixels, so that a highlight is as sharp as
        // the text under it at any magnification and pixel ratio.
        const double left = std::floor(r.left() * dpr) / dpr, top = std::floor(r.top() * dpr) / dpr;
        const double right = std::ceil(r.right() * dpr) / dpr, bottom = std::ceil(r.bottom() * dpr) / dpr;
        painter.fillRect(QRectF(left, top, right - left, bottom - top), colour);
    });
    painter.restore();
    caret_->paint(painter);
    sortOut(drawn);
    // A state the view was not told of (a click that ends the current match
    // before the engine reports the selection) may have been drawn: what is
    // on screen is then both.
    if (drawn != highlighted_) {
        highlighted_.insert(highlighted_.end(), drawn.begin(), drawn.end());
        sortOut(highlighted_);
    }
}

void SelectionLayer::updateHighlights() {
    // Only where highlights were and are now: the pages under them have not
    // changed, and redrawing all of them takes several times as long as the
    // highlights themselves, more so at a high pixel ratio.
    std::vector<QRect> now;
    forEachHighlight(*text_, [&](const QRect& twips, const QColor&) { now.push_back(twips); });
    sortOut(now);
    QWidget* viewport = view_.viewport();
    const QRect area = viewport->rect();
    std::vector<QRect> pixels;
    for (const std::vector<QRect>* list : {&highlighted_, &now})
        for (const QRect& twips : *list)
            if (const QRect r = view_.viewportRectOf(twips).toAlignedRect().adjusted(-1, -1, 1, 1) & area; !r.isEmpty())
                pixels.push_back(r);
    // Moving to the next match leaves every rectangle where it was.
    sortOut(pixels);
    QRegion dirty;
    for (const QRect& r : pixels)
        dirty += r;
    viewport->update(dirty);
    highlighted_ = std::move(now);
}

void SelectionLayer::showMatch(int index) {
    const auto& matches = text_->matches();
    if (index >= 0 && index < static_cast<int>(matches.size()))
        view_.bringIntoView(matches[static_cast<std::size_t>(index)]);
}

}  // namespace wordprocessor
