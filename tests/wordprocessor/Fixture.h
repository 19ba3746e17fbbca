#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wordprocessor/engine/Engine.h"
#include "tests/support/ReadFile.h"

namespace wptest {

inline const std::vector<std::uint8_t>& pages5Bytes() {
    static const std::vector<std::uint8_t> bytes = testing_support::readFile(MORAVEL_PAGES5_DOC);
    return bytes;
}

// Loading takes a few hundred milliseconds; tests that only read share one copy.
inline std::shared_ptr<wordprocessor::EngineDocument> sharedPages5() {
    static std::shared_ptr<wordprocessor::EngineDocument> doc = wordprocessor::Engine::instance().load(pages5Bytes());
    return doc;
}

}  // namespace wptest
