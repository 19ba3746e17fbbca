#include "platform/wordprocessor/view/DocumentCaret.h"

#include <cmath>
#include <utility>

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

#include "platform/wordprocessor/view/AccessibleText.h"
#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/TextSelection.h"

namespace wordprocessor {

namespace {

std::optional<TextCaret::Move> moveFor(const QKeyEvent& event) {
    using Move = TextCaret::Move;
    const bool control = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_Left:
        return control ? Move::WordLeft : Move::Left;
    case Qt::Key_Right:
        return control ? Move::WordRight : Move::Right;
    case Qt::Key_Up:
        return Move::Up;
    case Qt::Key_Down:
        return Move::Down;
    case Qt::Key_Home:
        return control ? Move::DocumentStart : Move::LineStart;
    case Qt::Key_End:
        return control ? Move::DocumentEnd : Move::LineEnd;
    default:
        return std::nullopt;
    }
}

}  // namespace

DocumentCaret::DocumentCaret(PageView& view, TextSelection& text) : QObject(&text), view_(view), text_(text) {
    connect(&text, &TextSelection::changed, this, &DocumentCaret::placeWhenKnown);
}

bool DocumentCaret::on() const { return chosen_.value_or(QAccessible::isActive()); }

void DocumentCaret::toggle() {
    chosen_ = !on();
    if (on()) {
        // The caret needs the places of the words; they are asked for only
        // when a caret or a screen reader needs them.
        text_.placeText();
        placeWhenKnown();
    }
    repaint();
}

void DocumentCaret::placeWhenKnown() {
    if (placed_ || !on() || text_.places().empty())
        return;
    placed_ = true;
    const int first = text_.places().boundaryAt(view_.documentPointAt(QPointF(0, 0)));
    caret_.placeAt(first < 0 ? 0 : first);
    // Where the user already is: nothing to scroll to, and a selection the
    // user has made stays.
    repaint();
    announce();
    // The moves asked for while the words were being placed, in order.
    for (const auto& [move, selecting] : std::exchange(waiting_, {}))
        go(move, selecting);
}

void DocumentCaret::setPosition(int offset) {
    if (text_.places().empty())
        return;
    placed_ = true;
    caret_.placeAt(std::clamp(offset, 0, static_cast<int>(text_.documentText().size())));
    moved(false);
}

void DocumentCaret::placeAt(QPoint twips) {
    if (!on() || text_.places().empty())
        return;
    const int at = text_.places().boundaryAt(twips);
    if (at < 0)
        return;
    repaint();
    placed_ = true;
    caret_.placeAt(at);
    repaint();
    // The click's own selection is the engine's; only the caret is told.
    announce();
}

bool DocumentCaret::keyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_F7 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        toggle();
        return true;
    }
    const std::optional<TextCaret::Move> move = moveFor(*event);
    if (!move || !on() || (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const bool selecting = event->modifiers() & Qt::ShiftModifier;
    placeWhenKnown();
    if (placed_) {
        go(*move, selecting);
        return true;
    }
    // The words are still being placed: a fifth of a second after a screen
    // reader starts, or after F7. When the engine could not place them, the
    // keys scroll as without a caret.
    text_.placeText();
    if (!text_.placing())
        return false;
    waiting_.emplace_back(*move, selecting);
    return true;
}

void DocumentCaret::go(TextCaret::Move move, bool selecting) {
    const bool wasSelecting = caret_.selecting();
    repaint();
    if (caret_.move(move, selecting, text_.places(), static_cast<int>(text_.documentText().size())) ||
        wasSelecting != selecting)
        moved(selecting);
}

void DocumentCaret::moved(bool selecting) {
    if (selecting || !text_.empty())
        text_.selectRange(caret_.anchor(), caret_.position());
    const QRect at = text_.places().caretRect(caret_.position());
    if (!at.isNull())
        view_.bringIntoView({at.adjusted(0, 0, 1, 0)});
    repaint();
    announce();
}

void DocumentCaret::announce() const { AccessibleText::announceCaret(view_, caret_.position()); }

QRectF DocumentCaret::drawnRect() const {
    const QRect at = text_.places().caretRect(caret_.position());
    if (at.isNull())
        return {};
    const QRectF r = view_.viewportRectOf(at);
    // One device pixel wide at least, on a whole one, so that it is sharp.
    const double dpr = view_.viewport()->devicePixelRatioF();
    const double left = std::round(r.left() * dpr) / dpr;
    return {left, r.top(), std::max(1.0, std::round(dpr)) / dpr, r.height()};
}

void DocumentCaret::repaint() const {
    if (const QRectF r = drawnRect(); !r.isEmpty())
        view_.viewport()->update(r.toAlignedRect().adjusted(-2, -2, 2, 2));
}

void DocumentCaret::paint(QPainter& painter) const {
    if (!on() || !placed_ || !view_.showsFocus())
        return;
    if (const QRectF r = drawnRect(); !r.isEmpty())
        painter.fillRect(r, Qt::black);
}

}  // namespace wordprocessor
