#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class QTemporaryDir;

namespace wordprocessor {

// A folder only its owner may enter (mode 0700), made under the process's
// temporary folder and removed with everything in it when the holder goes.
// Raises ole::AutomationError when it cannot be made.
class PrivateTempDir {
public:
    PrivateTempDir();
    ~PrivateTempDir();
    PrivateTempDir(const PrivateTempDir&) = delete;
    PrivateTempDir& operator=(const PrivateTempDir&) = delete;

    const std::string& path() const { return path_; }
    void remove();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::string path_;
};

// Writes `bytes` to a new file at `path` that only its owner may read; never
// replaces an existing file. Raises ole::AutomationError.
void writePrivateFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace wordprocessor
