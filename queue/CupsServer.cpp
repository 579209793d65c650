// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/CupsServer.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cups/cups.h>

#include "text/Text.h"

namespace {

// The errno of one connection to the server, made here because libcups reports every
// failed connection as "Host is down".
int ConnectErrno(const std::string& server, int port) {
    // A server name that begins with a slash is the path of a local socket, and port plays no
    // part.
    if (server.starts_with('/')) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must leave room for its closing zero byte, which the copy below takes along
        // with size() + 1.
        if (server.size() >= sizeof address.sun_path)
            return ENAMETOOLONG;
        std::memcpy(address.sun_path, server.c_str(), server.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return errno;
        // errno is saved before close, which could change it.
        const int result =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0
                                                                                            : errno;
        ::close(fd);
        return result;
    }
    const std::string service = std::to_string(port);
    http_addrlist_t* addresses = httpAddrGetList(server.c_str(), AF_UNSPEC, service.c_str());
    // A name that does not resolve has no errno of its own, so it is reported as an unreachable
    // host.
    if (!addresses)
        return EHOSTUNREACH;
    int result = EHOSTUNREACH;
    // Stops at the first address that connects; otherwise the error of the last one tried stands.
    // Each address may take up to kCupsConnectMs, so two silent ones take 10 seconds.
    for (http_addrlist_t* at = addresses; at && result != 0; at = at->next) {
        const int fd =
            ::socket(httpAddrFamily(&at->addr), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            continue;
        if (::connect(fd, &at->addr.addr, static_cast<socklen_t>(httpAddrLength(&at->addr))) == 0) {
            result = 0;
        } else if (errno == EINPROGRESS) {
            // A non-blocking connect goes on in the background, and the socket turns writable when
            // it ends either way. SO_ERROR then tells which: 0 for a connection, else the errno.
            pollfd wait{fd, POLLOUT, 0};
            if (::poll(&wait, 1, kCupsConnectMs) == 1) {
                int error = 0;
                socklen_t size = sizeof error;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
                result = error;
            } else {
                result = ETIMEDOUT;
            }
        } else {
            result = errno;
        }
        ::close(fd);
    }
    httpAddrFreeList(addresses);
    return result;
}

// Runs after libcups failed to connect, and connects once more just to learn the reason. A missing
// socket and a refused connection get messages of their own; other causes travel as an errno.
Error Unreachable(const std::string& server, int port) {
    const int errNo = ConnectErrno(server, port);
    if (errNo == ENOENT)
        return Error{Arg(
            Tr(QT_TRANSLATE_NOOP(
                "QObject", "The CUPS print service is not running: its socket %1 does not exist.")),
            {server})};
    if (errNo == ECONNREFUSED)
        return Error{
            Arg(Tr(QT_TRANSLATE_NOOP("QObject", "The CUPS print service is not running: %1 "
                                                "refuses connections.")),
                {server.starts_with('/') ? server : server + ':' + std::to_string(port)})};
    // The second attempt may succeed if the server came up meanwhile; the run has failed to
    // connect all the same, so the error still gets a reason.
    return Error{Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Cannot reach the CUPS print service at %1")),
                     {server.starts_with('/') ? server : server + ':' + std::to_string(port)}),
                 errNo != 0 ? errNo : EHOSTUNREACH};
}

// Called when no byte came for kCupsAnswerSeconds: give up.
int GiveUp(http_t* /*http*/, void* /*data*/) {
    // Zero ends the wait in libcups; any other value would start it again.
    return 0;
}

} // namespace

Error ReachScheduler() {
    const std::string server = cupsServer();
    const int port = ippPort();
    // A connection of its own, closed below, so the time limit set on it does not reach libcups'
    // default connection.
    http_t* http = httpConnect2(server.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kCupsConnectMs, nullptr);
    if (!http)
        return Unreachable(server, port);
    httpSetTimeout(http, kCupsAnswerSeconds, GiveUp, nullptr);
    // The cheapest question every scheduler answers, whether it has a default or not.
    ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    // An HTTP status without an IPP response, such as 403, is an answer too: the scheduler is
    // alive, and later requests report their own errors.
    const bool answered = response != nullptr || httpGetStatus(http) >= HTTP_STATUS_CONTINUE;
    ippDelete(response);
    httpClose(http);
    if (answered)
        return Error{};
    const std::string where =
        server.starts_with('/') ? server : server + ':' + std::to_string(port);
    return Error{
        Arg(Tr(QT_TRANSLATE_NOOP("QObject", "The CUPS print service at %1 took the connection but "
                                            "did not answer within %2 seconds.")),
            {where, std::to_string(static_cast<int>(kCupsAnswerSeconds))})};
}
