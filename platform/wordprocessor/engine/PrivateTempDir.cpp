#include "platform/wordprocessor/engine/PrivateTempDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <QDir>

#include "platform/ole/AutomationError.h"

namespace wordprocessor {
namespace {

[[noreturn]] void fail(const char* what) {
    throw ole::AutomationError(ole::E_FAIL, std::string(what) + ": " + std::strerror(errno));
}

// An open file descriptor, closed when the holder goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

PrivateTempDir::PrivateTempDir() {
    std::string pattern = QDir::tempPath().toStdString() + "/moravel-XXXXXX";
    if (!mkdtemp(pattern.data()))  // mkdtemp makes it 0700
        fail("Не удалось создать временную папку");
    path_ = pattern;
}

void PrivateTempDir::remove() {
    if (path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    path_.clear();
}

void writePrivateFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (file.get() < 0)
        fail("Не удалось записать временный файл");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail("Не удалось записать временный файл");
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace wordprocessor
