#include "platform/cups/SchedulerQuery.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/cups/Handles.h"
#include "platform/cups/NoPasswordPrompt.h"

namespace moravel::cups::detail {
namespace {

constexpr int ConnectBoundMs = 2000;

struct Server {
    std::string host = cupsServer();
    int port = ippPort();
    http_encryption_t encryption = cupsEncryption();

    std::string name() const { return host.starts_with('/') ? host : host + ":" + std::to_string(port); }
};

// Why a connection to the server fails. CUPS closes its sockets on the way
// out and leaves errno saying so ("Bad file descriptor"), so the one attempt
// that tells is made here, on a plain socket.
int connectionError(const Server& server) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    sockaddr_un local{};
    sockaddr* address = nullptr;
    socklen_t length = 0;
    int family = AF_LOCAL;
    if (server.host.starts_with('/')) {
        if (server.host.size() >= sizeof local.sun_path)
            return ENAMETOOLONG;
        local.sun_family = AF_LOCAL;
        std::memcpy(local.sun_path, server.host.c_str(), server.host.size() + 1);
        address = reinterpret_cast<sockaddr*>(&local);
        length = sizeof local;
    } else {
        if (getaddrinfo(server.host.c_str(), std::to_string(server.port).c_str(), &hints, &found) != 0 || !found)
            return EHOSTUNREACH;
        family = found->ai_family;
        address = found->ai_addr;
        length = found->ai_addrlen;
    }
    int error = 0;
    const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = errno;
    } else {
        const timeval bound{ConnectBoundMs / 1000, 0};
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
        error = connect(fd, address, length) == 0 ? 0 : errno;
        close(fd);
    }
    if (found)
        freeaddrinfo(found);
    return error;
}

// The words a support person needs: which server, and what that failure
// means, rather than a bare errno.
std::string whyUnreachable(const Server& server, int error) {
    std::string reason = "CUPS server " + server.name() + ": " + (error ? std::strerror(error) : "no connection");
    if (error == ENOENT || error == ECONNREFUSED)
        reason += " (the print scheduler is not running)";
    return reason;
}

}  // namespace

std::string noAnswer() {
    return "CUPS server " + Server().name() + ": no answer within " + std::to_string(QueryBound.count() / 1000) + " s";
}

void startQuery(std::function<void(http_t*, const std::string&)> ask) {
    // CUPS keeps the server per thread, so the worker is told which one.
    // Deliberately abandoned, not joined: a caller past the bound must not
    // wait, and the worker owns all it touches (its connection, its copies,
    // its answer's shared state) and no static of ours, so it may still be
    // inside libcups while the process exits. No silence bound is set on
    // its connection: libcups then answers several times slower, and the
    // caller's bound is what the window needs.
    std::thread([server = Server(), ask = std::move(ask)] {
        refusePasswordPrompts();
        const Http http(httpConnect2(server.host.c_str(), server.port, nullptr, AF_UNSPEC, server.encryption, 1,
                                     ConnectBoundMs, nullptr));
        ask(http.get(), http ? std::string() : whyUnreachable(server, connectionError(server)));
    }).detach();
}

}  // namespace moravel::cups::detail
