#include "platform/wordprocessor/view/HeldInput.h"

#include <QApplication>

namespace wordprocessor {
namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

using Held = std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>>;

void deliver(Held held) {
    for (auto& [receiver, event] : held) {
        if (!receiver)
            continue;
        // Handed on by this program, the event no longer counts as the
        // window system's, and Qt gives no focus for such a click: it is
        // given here, as the click would have.
        if (event->type() == QEvent::MouseButtonPress)
            if (auto* widget = qobject_cast<QWidget*>(receiver.data());
                widget && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus && widget->isEnabled())
                widget->setFocus(Qt::MouseFocusReason);
        QCoreApplication::sendEvent(receiver, event.get());
    }
}

}  // namespace

HeldInput::HeldInput(QWidget* window) : window_(window ? window->window() : nullptr) {
    if (window_)
        QCoreApplication::instance()->installEventFilter(this);
}

HeldInput::~HeldInput() { discard(); }

void HeldInput::release() {
    QCoreApplication::instance()->removeEventFilter(this);
    window_ = nullptr;
    deliver(std::move(held_));
}

void HeldInput::discard() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    window_ = nullptr;
    held_.clear();
}

bool HeldInput::inWindow(QObject* object) const {
    // A shortcut or an action is the window's when the widget it hangs on is.
    for (; object; object = object->parent())
        if (object->isWidgetType())
            return static_cast<QWidget*>(object)->window() == window_;
    return false;
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
    if (!window_ || !isInput(event->type()) || !inWindow(watched))
        return false;
    held_.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    event->accept();
    return true;
}

}  // namespace wordprocessor
