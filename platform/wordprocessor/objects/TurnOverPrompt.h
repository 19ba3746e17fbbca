#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace wordprocessor {

// The manual-duplex question between the two passes of one paper: take the
// printed sheets of `paper` ("A4") out, turn the stack over, put it back.
// True to go on with the backs. It is part of printing, so it is asked whether
// or not alerts are on.
bool askToTurnOver(QWidget* parent, const QString& paper);

// Tests that drive the whole program replace the box, which would block them.
using DuplexPrompt = std::function<bool(QWidget* parent, const QString& paper)>;
// Installs `prompt` (an empty function restores the real box) and returns the
// previous one.
DuplexPrompt setDuplexPrompt(DuplexPrompt prompt);

}  // namespace wordprocessor
