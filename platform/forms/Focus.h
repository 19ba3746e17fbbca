#pragma once

class QWidget;

namespace forms {

// Whether `control` can take the keyboard focus now: it and its window are
// shown and enabled, and no modal window stands between it and the user.
bool CanFocus(const QWidget* control);

// Moves the focus to `control`, or raises moravel::Error(errc::InvalidOperation)
// "Cannot focus a disabled or invisible window" when it cannot take it.
void SetFocus(QWidget* control);

}  // namespace forms
