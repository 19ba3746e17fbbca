#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Watches the process's temporary folder (QDir::tempPath(), as the program
// finds it) for the private folders the program makes in it ("moravel-…"):
// one for each document loaded, which holds the engine's copy of its bytes,
// and one for each export to PDF. Raises std::system_error when the folder
// cannot be watched, and when the system has dropped events.
class TemporaryFolderWatch {
public:
    TemporaryFolderWatch();
    ~TemporaryFolderWatch();
    TemporaryFolderWatch(const TemporaryFolderWatch&) = delete;
    TemporaryFolderWatch& operator=(const TemporaryFolderWatch&) = delete;

    // The private folders made since the watch began or since the last call,
    // by their full paths, in the order they were made; they may be gone.
    std::vector<std::string> made();

private:
    int fd_ = -1;
    std::string folder_;
};

}  // namespace testing_support
