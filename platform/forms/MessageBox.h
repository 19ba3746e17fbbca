#pragma once

#include <QString>
#include <functional>

namespace forms {

// Every plain message box of the program goes through here: text and one OK
// button. A test can install a sink that receives the text instead, so that
// no modal box blocks it.
// `details`, when given, is the technical text behind a failure, shown under
// the box's details button.
void ShowMessage(const QString& text, const QString& details = {});

using MessageSink = std::function<void(const QString& text)>;
// Installs `sink` (or, given an empty function, restores the real box);
// returns the previous sink.
MessageSink SetMessageSink(MessageSink sink);

}  // namespace forms
