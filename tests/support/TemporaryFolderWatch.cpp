/*
 * Watches the temporary folder with inotify from construction on, so folders made at any time
 * after are queued by the kernel. made drains the queued create events without blocking and keeps
 * directories whose names start with moravel-. The descriptor is non-blocking, so an empty queue
 * ends a read with EAGAIN, which made takes as the end of the batch. A queue overflow raises an
 * error, since folders could then go unreported.
 */
#include "tests/support/TemporaryFolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include <QDir>
#include <QFile>

namespace testing_support {

TemporaryFolderWatch::TemporaryFolderWatch()
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), folder_(QFile::encodeName(QDir::tempPath()).toStdString()) {
    // The kernel queues what happens from here on, on whichever thread, so
    // that a folder made and removed between two looks is still seen.
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder_.c_str(), IN_CREATE | IN_ONLYDIR) < 0) {
        // errno is saved first because close could change it.
        const int error = errno;
        if (fd_ >= 0)
            ::close(fd_);
        throw std::system_error(error, std::generic_category(), "cannot watch " + folder_);
    }
}

TemporaryFolderWatch::~TemporaryFolderWatch() { ::close(fd_); }

std::vector<std::string> TemporaryFolderWatch::made() {
    std::vector<std::string> folders;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return folders;
        // A zero-byte read is reported as EIO instead of reading again.
        if (n <= 0)
            throw std::system_error(n < 0 ? errno : EIO, std::generic_category(),
                                    "cannot read the watch of " + folder_);
        for (ssize_t at = 0; at < n;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            if (event.mask & IN_Q_OVERFLOW)
                throw std::system_error(EOVERFLOW, std::generic_category(), "events lost in " + folder_);
            // The name follows the header and is padded with nulls up to len, so the string_view
            // stops at the first null; a len of zero means no name.
            const std::string_view name(event.len ? buffer + at + sizeof event : "");
            if ((event.mask & IN_ISDIR) && name.starts_with("moravel-"))
                folders.push_back(folder_ + "/" + std::string(name));
            // Each record is the header plus len name bytes, so stepping by both reaches the next
            // record in the buffer.
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}

}  // namespace testing_support
