#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QPoint>

#include "platform/wordprocessor/view/TextCaret.h"

class QKeyEvent;
class QPainter;

namespace wordprocessor {

class PageView;
class TextSelection;

// The caret in the document, as document viewers have it for the keyboard
// and for screen readers: shown while assistive technology is active, or
// once F7 has turned it on. The arrow keys, Home and End then move it (Ctrl
// by word and to the document's ends, Shift selecting) instead of scrolling,
// the view follows it, and each move is told to assistive technology. Made
// with the view's selection, as its child.
class DocumentCaret : public QObject {
public:
    DocumentCaret(PageView& view, TextSelection& text);

    bool on() const;
    // F7: on when off, off when on.
    void toggle();
    int position() const { return caret_.position(); }
    // Puts the caret at `offset` of the document's text, from assistive
    // technology; nothing is selected.
    void setPosition(int offset);
    // A click at `twips` puts the caret there.
    void placeAt(QPoint twips);

    // Returns whether the key was the caret's.
    bool keyPress(QKeyEvent* event);
    // Draws the caret over the pages and the highlights.
    void paint(QPainter& painter) const;

private:
    // Once the places of the words are known: at the first word in view.
    void placeWhenKnown();
    void go(TextCaret::Move move, bool selecting);
    void moved(bool selecting);
    void announce() const;
    void repaint() const;
    QRectF drawnRect() const;

    PageView& view_;
    TextSelection& text_;
    TextCaret caret_;
    std::optional<bool> chosen_;  // by F7; until then, as assistive technology is
    bool placed_ = false;
    std::vector<std::pair<TextCaret::Move, bool>> waiting_;  // moves, and whether they select
};

}  // namespace wordprocessor
