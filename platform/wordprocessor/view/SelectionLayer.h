#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QRect>

class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPainter;

namespace wordprocessor {

class DocumentCaret;
class DragAutoScroll;
class EngineDocument;
class FindBar;
class PageView;
class TextSelection;

// What the user selects and finds on a view's pages: the document's selection
// and matches, the find bar, the clicks and drags that select, and the
// highlights drawn over the pages for them, and the caret. Made once the view has a
// document, as the view's child.
class SelectionLayer : public QObject {
public:
    SelectionLayer(std::shared_ptr<EngineDocument> document, PageView& view);

    TextSelection& text() const { return *text_; }
    FindBar& findBar() const { return *findBar_; }
    DocumentCaret& caret() const { return *caret_; }
    // The menu the right button opens, built anew each time.
    QMenu* contextMenu();

    // The view's input, offered here first: each returns whether it was the
    // selection's. Nothing else reaches the document: it is read-only.
    bool keyPress(QKeyEvent* event);
    bool mousePress(QMouseEvent* event);
    bool mouseDoubleClick(QMouseEvent* event);
    bool mouseMove(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);

    // Draws the highlights over pages already painted.
    void paint(QPainter& painter);

private:
    // Repaints what the selection or the matches have changed.
    void updateHighlights();
    void showMatch(int index);

    PageView& view_;
    TextSelection* text_;
    FindBar* findBar_;
    DocumentCaret* caret_;
    DragAutoScroll* autoScroll_;
    bool selecting_ = false;
    // A third click soon after a double click, near it, selects a paragraph.
    qint64 doubleClickAt_ = -1;
    QPoint doubleClickPoint_;
    // Twips of every highlight that may be on screen, to be cleared when it goes.
    std::vector<QRect> highlighted_;
};

}  // namespace wordprocessor
