#pragma once

namespace wordprocessor {

// The magnifications a user steps through with Ctrl+wheel and Ctrl+Plus/Minus:
// round percentages about 1.2 times apart, so that every step looks alike and
// the percentage a script reads back is one a person would type.
constexpr double kMinZoom = 0.10;
constexpr double kMaxZoom = 5.00;

// The next step above (below) `zoom`; a fitted magnification between two
// steps goes to the nearer one only when that is still a noticeable change.
double zoomStepIn(double zoom);
double zoomStepOut(double zoom);

}  // namespace wordprocessor
