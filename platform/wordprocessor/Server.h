#pragma once

namespace wordprocessor {

// The class id the word processor serves: {00020906-0000-0000-C000-000000000046}.
inline constexpr const char* kWordDocumentClassId = "{00020906-0000-0000-C000-000000000046}";

// Registers the word processor with ole::ClassRegistry::instance() for Word
// 97-2003 documents. The engine starts on first use if
// Engine::startInBackground() has not started it already.
void registerServer();

}  // namespace wordprocessor
