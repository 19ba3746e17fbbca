#include "platform/wordprocessor/view/HeldInput.h"

#include <QApplication>

namespace wordprocessor {
namespace {

// Typing goes where the focus is when it is carried out, as live typing
// would: a held Ctrl+F moves the focus to the find field, and the letters
// typed after it belong there, not in the printer list that had the focus
// when they were typed.
bool followsFocus(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
}

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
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

QObject* focusIn(QWidget* window) {
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window)
        return focus;
    return window->focusWidget() ? window->focusWidget() : window;
}

// A key goes where it was typed, unless something handed on before it (a
// held Ctrl+F, a click) has moved the focus since: then it goes where the
// focus now is. The focus as it stands when the handing on begins already
// reflects the held clicks (Qt moves it before any filter sees a press),
// so it is no sign of where a key belongs.
// NOLINTNEXTLINE(performance-unnecessary-value-param): owns what it delivers, so no handler can free it midway
void deliver(const QPointer<QWidget>& window, Held held) {
    const QPointer<QObject> focusAtStart = window ? focusIn(window) : nullptr;
    for (auto& [recorded, event] : held) {
        QPointer<QObject> receiver = recorded;
        if (followsFocus(event->type()) && window)
            if (QObject* now = focusIn(window); now != focusAtStart)
                receiver = now;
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
    const QPointer<QWidget> window = window_;
    window_ = nullptr;
    deliver(window, std::move(held_));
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
