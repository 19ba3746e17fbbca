// The view's text and its commands: find and zoom answer anywhere in the
// view's window, wherever the focus is; copy, select all and the menu are the
// selection's, only where the focus is on the view, so that a text field
// keeps its own.

#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>

#include "platform/wordprocessor/view/AccessibleText.h"
#include "platform/wordprocessor/view/FindBar.h"
#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/ZoomSteps.h"

namespace wordprocessor {

void PageView::setUpDocumentText() {
    selection_ = new SelectionLayer(document_, *this);
    new AccessibleText(*this, selection_->text());
}

void PageView::addWindowShortcuts() {
    const auto add = [this](const QKeySequence& keys, auto&& command) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, command);
    };
    add(QKeySequence::Find, [this] {
        if (selection_)
            findBar().open();
    });
    add(QKeySequence(Qt::Key_F3), [this] {
        if (selection_)
            findBar().isVisible() ? findBar().findNext() : findBar().open();
    });
    add(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] {
        if (selection_)
            findBar().isVisible() ? findBar().findPrevious() : findBar().open();
    });
    const auto centre = [this] { return QRectF(viewport()->rect()).center(); };
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        add(keys, [this, centre] { zoomAbout(zoomStepIn(zoom_), centre()); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this, centre] { zoomAbout(zoomStepOut(zoom_), centre()); });
    add(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { setPageFit(PageFitBestFit); });
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
    if (!selection_)
        return;
    QMenu* menu = selection_->contextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace wordprocessor
