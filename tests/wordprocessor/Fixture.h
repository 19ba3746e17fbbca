#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/wordprocessor/Engine.h"

namespace wptest {

inline std::vector<std::uint8_t> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const std::vector<std::uint8_t>& pages5Bytes() {
    static const std::vector<std::uint8_t> bytes = readFile(MORAVEL_PAGES5_DOC);
    return bytes;
}

// Loading takes a few hundred milliseconds; tests that only read share one copy.
inline std::shared_ptr<wordprocessor::EngineDocument> sharedPages5() {
    static std::shared_ptr<wordprocessor::EngineDocument> doc = wordprocessor::Engine::instance().load(pages5Bytes());
    return doc;
}

}  // namespace wptest
