#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QFile>
#include <QSaveFile>

namespace wordprocessor {

// The whole file, or an empty string when it cannot be read: for the small
// files the profile code reads, where a missing file means "not there yet".
inline std::string fileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file at `path` with `text`, readable by its owner only, whole
// or not at all (written beside it, synced, renamed over it). Returns why
// not, or an empty string.
inline std::string replaceFileContents(const std::filesystem::path& path, const std::string& text) {
    QSaveFile file(QFile::decodeName(path.c_str()));
    if (file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) && file.commit())
        return {};
    const std::string reason = file.errorString().toStdString();
    return reason.empty() ? "cannot write " + path.string() : reason;
}

}  // namespace wordprocessor
