#include "platform/forms/Focus.h"

#include <QApplication>
#include <QWidget>

#include "platform/errors/Error.h"

namespace forms {

bool CanFocus(const QWidget* control) { return control && control->isVisible() && control->isEnabled(); }

bool AcceptsInput(const QWidget* control) {
    if (!CanFocus(control))
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == control->window();
}

void SetFocus(QWidget* control) {
    if (!CanFocus(control))
        throw moravel::Error(moravel::errc::InvalidOperation, "Cannot focus a disabled or invisible window");
    if (AcceptsInput(control))
        control->window()->activateWindow();
    // The control is given the keyboard, so it shows the focus as one tabbed
    // to does; otherwise the style draws no frame on a list until the user
    // presses Tab.
    control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::OtherFocusReason);
}

}  // namespace forms
