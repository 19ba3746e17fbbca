/*
 * Turns the dynamic properties a form resource sets on its widgets into fonts, sizes, button
 * defaults, layout and window flags. ApplyDesignProperties walks the form and all its descendants
 * in three passes. The first sets font sizes, so label size hints in the second pass see the final
 * font. The second auto-sizes, sets default buttons and watches each parent of an aligned child.
 * The third realigns every watched parent once. Each watched parent keeps an event filter that
 * calls RealignChildren on every resize, so one layout routine serves both loading and later
 * resizes.
 */
#include "platform/forms/DesignProperties.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

namespace forms {
namespace {

QString align(const QWidget* w) { return w->property("Align").toString(); }

// A frame's contents rect excludes its border, so aligned children of a framed panel sit inside
// the border, not over it.
QRect clientArea(QWidget* parent) {
    if (auto* frame = qobject_cast<QFrame*>(parent))
        return frame->contentsRect();
    return parent->rect();
}

// Keeps a parent's aligned children in place whenever the parent is resized.
class AlignWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            RealignChildren(static_cast<QWidget*>(watched));
        // Returning false lets the resize reach the parent as usual; the filter only adds the
        // realignment.
        return false;
    }
};

// Marks a parent that already has an AlignWatcher, so a parent gets one filter however many
// aligned children it has.
constexpr const char* AlignedChildren = "_moravel_aligned_children";

void watchAlignment(QWidget* parent) {
    if (parent->property(AlignedChildren).toBool())
        return;
    parent->setProperty(AlignedChildren, true);
    // The watcher is parented to the watched widget, so it goes when the widget is deleted.
    parent->installEventFilter(new AlignWatcher(parent));
}

void applyFontHeight(QWidget* w) {
    const QVariant height = w->property("FontHeight");
    if (!height.isValid())
        return;
    QFont font = w->font();
    // The absolute value turns a designed height of -11 into an 11-pixel font; a positive value is
    // taken as pixels too.
    font.setPixelSize(qAbs(height.toInt()));
    w->setFont(font);
}

void applyAutoSize(QWidget* w) {
    const QVariant autoSize = w->property("AutoSize");
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // Labels size themselves unless told not to, as designed.
        if (!autoSize.isValid() || autoSize.toBool())
            label->resize(label->sizeHint().expandedTo(QSize(0, label->height())));
        return;
    }
    // A client-aligned widget is sized by its parent's layout, so its AutoSize is ignored.
    if (!autoSize.toBool() || align(w) == QLatin1String("alClient"))
        return;
    QRect bounds;
    for (QWidget* child : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        bounds |= child->geometry();
    // The size reaches from the widget's origin to the far edge of its furthest child: children
    // ending at x 99 and y 49 give 100x50. A widget with no children keeps its size.
    if (!bounds.isEmpty())
        w->resize(bounds.right() + 1, bounds.bottom() + 1);
}

void applyBorder(QWidget* form) {
    const QVariant icons = form->property("BorderIcons");
    // Spaces are removed first, so "[ ]" also means no border icons.
    if (icons.isValid() && icons.toString().remove(QLatin1Char(' ')) == QLatin1String("[]")) {
        Qt::WindowFlags flags = form->windowFlags() | Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        flags &= ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
        form->setWindowFlags(flags);
    }
    if (form->property("BorderStyle").toString() == QLatin1String("bsSingle")) {
        // The size is fixed as it stands here, after the auto-size and alignment passes have run.
        form->setFixedSize(form->size());
        form->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    }
}

}  // namespace

void RealignChildren(QWidget* parent) {
    // As the form framework does it: top strips first, then bottom, left and
    // right ones, each kind in declaration order; the client child takes what
    // remains.
    QRect area = clientArea(parent);
    const QList<QWidget*> children = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    auto each = [&](const char* kind, auto place) {
        for (QWidget* child : children)
            if (align(child) == QLatin1String(kind))
                place(child);
    };
    each("alTop", [&](QWidget* c) {
        c->setGeometry(area.left(), area.top(), area.width(), c->height());
        area.setTop(area.top() + c->height());
    });
    each("alBottom", [&](QWidget* c) {
        // QRect's bottom is inclusive, hence the +1: with bottom 99 and height 20 the strip starts
        // at y 80, and the area then ends at 79.
        c->setGeometry(area.left(), area.bottom() + 1 - c->height(), area.width(), c->height());
        area.setBottom(area.bottom() - c->height());
    });
    each("alLeft", [&](QWidget* c) {
        c->setGeometry(area.left(), area.top(), c->width(), area.height());
        area.setLeft(area.left() + c->width());
    });
    each("alRight", [&](QWidget* c) {
        c->setGeometry(area.right() + 1 - c->width(), area.top(), c->width(), area.height());
        area.setRight(area.right() - c->width());
    });
    // Several client-aligned children would each get the same remaining area.
    each("alClient", [&](QWidget* c) { c->setGeometry(area); });
}

void ApplyDesignProperties(QWidget* form) {
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    // The form is included so that its own FontHeight, Align and AutoSize are realised as well.
    widgets.prepend(form);
    for (QWidget* w : widgets)
        applyFontHeight(w);
    for (QWidget* w : widgets) {
        applyAutoSize(w);
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // Enter is the form's to handle (see TForm), not the focused button's.
            button->setAutoDefault(false);
            button->setDefault(button->property("Default").toBool());
        }
        // Only parents of aligned children get a watcher; a child with an empty Align or alNone
        // stays where the resource put it.
        if (!align(w).isEmpty() && align(w) != QLatin1String("alNone") && w->parentWidget())
            watchAlignment(w->parentWidget());
    }
    // Realignment waits until all sizes are final and every watcher is installed.
    for (QWidget* w : widgets)
        if (w->property(AlignedChildren).toBool())
            RealignChildren(w);
    applyBorder(form);
}

}  // namespace forms
