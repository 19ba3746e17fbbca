#pragma once

#include <functional>

class QWidget;

namespace wordprocessor {

// The manual-duplex question between the two passes: take the printed stack
// out, turn it over, put it back. True to go on with the backs. It is part of
// printing, so it is asked whether or not alerts are on.
bool askToTurnOver(QWidget* parent);

// Tests that drive the whole program replace the box, which would block them.
using DuplexPrompt = std::function<bool(QWidget* parent)>;
// Installs `prompt` (an empty function restores the real box) and returns the
// previous one.
DuplexPrompt setDuplexPrompt(DuplexPrompt prompt);

}  // namespace wordprocessor
