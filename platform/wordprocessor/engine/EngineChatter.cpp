#include "platform/wordprocessor/engine/EngineChatter.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include <QByteArray>
#include <QString>

#include "platform/log/Log.h"
#include "platform/wordprocessor/engine/FileDescriptor.h"

// Sanitizer runtimes write their reports to standard error and end the
// process at once, before a forwarding thread could pass them on; where one
// is linked in, it is told to write to the terminal directly.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime's own name
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace wordprocessor {
namespace {

int terminal = -1;  // the standard error the process was started with
int chatter = -1;   // the read end of the pipe that standard error now is

void writeAll(int fd, const char* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

void writeToTerminal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray line = (qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toLocal8Bit();
    writeAll(terminal, line.constData(), static_cast<std::size_t>(line.size()));
}

void forward(const std::string& line) {
    if (isOfficeChatter(line)) {
        qCDebug(moravelEngine).noquote() << QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
        return;
    }
    writeAll(terminal, line.data(), line.size());
    writeAll(terminal, "\n", 1);
}

void forwardLines() {
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd ready{chatter, POLLIN, 0};
        if (::poll(&ready, 1, -1) < 0)
            continue;
        const ssize_t n = ::read(chatter, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return;
        if (n < 0)
            continue;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            forward(pending.substr(0, end));
    }
}

// An abort ends the process before the forwarding thread gets to the lines
// that explain it (a failed assert, "terminate called…", a heap check): they
// are passed on here, as they are, and the abort goes on as it would have.
void onAbort(int) {
    ::dup2(terminal, STDERR_FILENO);
    char buffer[4096];
    for (ssize_t n; (n = ::read(chatter, buffer, sizeof buffer)) > 0;)
        writeAll(terminal, buffer, static_cast<std::size_t>(n));
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

}  // namespace

bool isOfficeChatter(std::string_view line) {
    // The office's own logging: "warn:legacy.osl:1234:5678:file.cxx:42: …",
    // and the like for info and debug.
    for (std::string_view level : {"warn:", "info:", "debug:"}) {
        if (line.starts_with(level) && line.size() > level.size() && line[level.size()] >= 'a' &&
            line[level.size()] <= 'z')
            return true;
    }
    // Notes it writes with no prefix at all, seen on every start.
    for (std::string_view note : {"No language allowlisted, turning off the language support."}) {
        if (line == note)
            return true;
    }
    return false;
}

void routeEngineChatterToLog() {
    if (terminal >= 0)
        return;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    FileDescriptor reader(pipeFds[0]);
    const FileDescriptor writer(pipeFds[1]);
    // Writers block when the pipe is full, as on a terminal, rather than
    // lose what they write.
    ::fcntl(writer.get(), F_SETFL, ::fcntl(writer.get(), F_GETFL) & ~O_NONBLOCK);
    FileDescriptor original(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3));
    if (!original.valid() || ::dup2(writer.get(), STDERR_FILENO) < 0)
        return;
    terminal = original.release();
    chatter = reader.release();
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    qInstallMessageHandler(writeToTerminal);
    if (__sanitizer_set_report_fd)
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the runtime takes the descriptor as a pointer
        __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(terminal)));
    std::signal(SIGABRT, onAbort);
    // Reads for the rest of the process and ends with it: it holds nothing
    // that static destruction takes away, and it is never joined, because
    // the office may still write while the process exits.
    std::thread(forwardLines).detach();
}

}  // namespace wordprocessor
