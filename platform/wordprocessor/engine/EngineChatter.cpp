#include "platform/wordprocessor/engine/EngineChatter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include <QByteArray>
#include <QString>

#include "platform/log/Log.h"
#include "platform/wordprocessor/engine/FileDescriptor.h"

namespace wordprocessor {
namespace {

int terminal = -1;  // the standard error the process was started with

void writeToTerminal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray line = (qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toLocal8Bit();
    for (qsizetype done = 0; done < line.size();) {
        const ssize_t n = ::write(terminal, line.constData() + done, static_cast<size_t>(line.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

void forwardLines(int from) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n <= 0)
            return;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            qCDebug(moravelEngine).noquote() << QString::fromLocal8Bit(pending.data(), static_cast<qsizetype>(end));
    }
}

}  // namespace

void routeEngineChatterToLog() {
    if (terminal >= 0)
        return;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    FileDescriptor reader(pipeFds[0]);
    const FileDescriptor writer(pipeFds[1]);
    FileDescriptor original(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3));
    if (!original.valid() || ::dup2(writer.get(), STDERR_FILENO) < 0)
        return;
    terminal = original.release();
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    qInstallMessageHandler(writeToTerminal);
    // Reads for the rest of the process; it ends with it.
    std::thread(forwardLines, reader.release()).detach();
}

}  // namespace wordprocessor
