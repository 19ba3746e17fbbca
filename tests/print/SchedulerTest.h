#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Helpers for tests that run inside with-scheduler.sh.
namespace moravel::printing::testing {

inline std::string testbedPath(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls until a file shows up; the print system works in its own time, so
// this is a bounded wait and never a statement about speed.
inline std::optional<std::filesystem::path> waitForFile(const std::filesystem::path& path,
                                                        std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(path))
            return path;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

}  // namespace moravel::printing::testing
