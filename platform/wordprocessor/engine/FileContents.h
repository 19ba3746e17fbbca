#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace wordprocessor {

// The whole file, or an empty string when it cannot be read: for the small
// files the profile code reads, where a missing file means "not there yet".
inline std::string fileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file at `path` with `text`, readable by its owner only, whole
// or not at all: written beside it, then renamed over it. Returns why not.
inline std::error_code replaceFileContents(const std::filesystem::path& path, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path written = path.string() + ".new";
    std::error_code ec;
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec)
        fs::permissions(written, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (!ec)
        fs::rename(written, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(written, ignored);
    }
    return ec;
}

}  // namespace wordprocessor
