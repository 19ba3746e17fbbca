// The view's text and its commands by key and by menu: find, copy, select
// all and zoom.
// Find and zoom answer anywhere in the view's window, wherever the focus is;
// copy and select all only where the focus is on the view, so that a text
// field keeps its own.

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>

#include "platform/wordprocessor/view/DragAutoScroll.h"
#include "platform/wordprocessor/view/FindBar.h"
#include "platform/wordprocessor/view/PageView.h"
#include "platform/wordprocessor/view/PageViewAccessible.h"
#include "platform/wordprocessor/view/TextSelection.h"
#include "platform/wordprocessor/view/ZoomSteps.h"

namespace wordprocessor {

void PageView::setUpText() {
    installPageViewAccessibility();
    viewport()->setCursor(Qt::IBeamCursor);
    // From the start, so that a key pressed while the document is on its
    // way is this view's, to be carried out once it is there.
    addWindowShortcuts();
}

void PageView::setUpDocumentText() {
    text_ = new TextSelection(document_, this);
    findBar_ = new FindBar(*text_, *this);
    connect(text_, &TextSelection::changed, this, [this] {
        updateHighlights();
        announceSelection();
    });
    connect(text_, &TextSelection::currentMatchChanged, this, &PageView::showMatch);
    // Only for a screen reader, and once the first pages are on screen:
    // placing the words holds the engine for a fifth of a second.
    connect(this, &PageView::visibleAreaDrawn, text_, [this] {
        if (QAccessible::isActive())
            text_->placeText();
    });
    autoScroll_ = new DragAutoScroll(
        viewport(), [this](int dy) { verticalScrollBar()->setValue(verticalScrollBar()->value() + dy); },
        [this](QPointF point) {
            if (selecting_)
                text_->extendTo(documentPointAt(point));
        });
}

void PageView::addWindowShortcuts() {
    const auto add = [this](const QKeySequence& keys, auto&& command) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, command);
    };
    add(QKeySequence::Find, [this] {
        if (findBar_)
            findBar_->open();
    });
    add(QKeySequence(Qt::Key_F3), [this] {
        if (findBar_)
            findBar_->isVisible() ? findBar_->findNext() : findBar_->open();
    });
    add(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] {
        if (findBar_)
            findBar_->isVisible() ? findBar_->findPrevious() : findBar_->open();
    });
    const auto centre = [this] { return QRectF(viewport()->rect()).center(); };
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        add(keys, [this, centre] { zoomAbout(zoomStepIn(zoom_), centre()); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this, centre] { zoomAbout(zoomStepOut(zoom_), centre()); });
    add(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { setPageFit(PageFitBestFit); });
}

QMenu* PageView::contextMenu() {
    auto* menu = new QMenu(this);
    if (!text_)
        return menu;
    QAction* copy = menu->addAction(QStringLiteral("Копировать"), text_, &TextSelection::copy);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(!text_->empty() || text_->currentMatch() >= 0);
    menu->addAction(QStringLiteral("Выделить всё"), text_, &TextSelection::selectAll)
        ->setShortcut(QKeySequence::SelectAll);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Найти…"), findBar_, &FindBar::open)->setShortcut(QKeySequence::Find);
    return menu;
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
    if (!text_)
        return;
    QMenu* menu = contextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace wordprocessor
