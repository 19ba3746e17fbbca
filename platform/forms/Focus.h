#pragma once

class QWidget;

namespace forms {

// Whether `control` can hold the focus: it and every parent up to its window
// are shown and enabled.
bool CanFocus(const QWidget* control);

// Whether the user can reach `control` now: it can hold the focus and no
// modal window stands between it and the user.
bool AcceptsInput(const QWidget* control);

// Makes `control` the focused control of its window; when the window is not
// the active one (a modal dialog is over it), the control takes the focus as
// soon as the window is active again. Raises moravel::Error(errc::InvalidOperation)
// "Cannot focus a disabled or invisible window" when it cannot hold the focus.
void SetFocus(QWidget* control);

}  // namespace forms
