#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace wordprocessor {

// The whole file, or an empty string when it cannot be read: for the small
// files the profile code reads, where a missing file means "not there yet".
inline std::string fileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace wordprocessor
