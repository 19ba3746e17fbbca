#include "platform/forms/Focus.h"

#include <QApplication>
#include <QWidget>

#include "platform/errors/Error.h"

namespace forms {

bool CanFocus(const QWidget* control) {
    if (!control || !control->isVisible() || !control->isEnabled())
        return false;
    const QWidget* window = control->window();
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == window || modal->isAncestorOf(window);
}

void SetFocus(QWidget* control) {
    if (!CanFocus(control))
        throw moravel::Error(moravel::errc::InvalidOperation, "Cannot focus a disabled or invisible window");
    control->window()->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}

}  // namespace forms
