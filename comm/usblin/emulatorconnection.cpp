#include "emulatorconnection.h"

#include "ftstatus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

EmulatorConnection::EmulatorConnection(int fd)
    : fd_(fd)
{
}

EmulatorConnection::~EmulatorConnection()
{
    ::close(fd_);
}

std::unique_ptr<EmulatorConnection> EmulatorConnection::connectTo(const std::string &socketPath)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path))
        return nullptr;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<EmulatorConnection>(new EmulatorConnection(fd));
}

long EmulatorConnection::request(const std::string &line, std::string &reply)
{
    if (!sendLine(line) || !receiveLine(reply))
        return FtStatus::ioError;
    if (reply.compare(0, 4, "ERR ") != 0)
        return FtStatus::ok;
    // An injected failure must never read as success, so 0 and garbage become "other error".
    const long status = std::strtol(reply.c_str() + 4, nullptr, 10);
    return status > 0 ? status : FtStatus::otherError;
}

long EmulatorConnection::query(const std::string &line, const std::string &keyword, std::string &rest)
{
    std::string reply;
    const long status = request(line, reply);
    if (status != FtStatus::ok)
        return status;
    if (reply == keyword) {
        rest.clear();
        return FtStatus::ok;
    }
    if (reply.compare(0, keyword.size() + 1, keyword + ' ') != 0)
        return FtStatus::ioError;
    rest = reply.substr(keyword.size() + 1);
    return FtStatus::ok;
}

bool EmulatorConnection::sendLine(const std::string &line)
{
    const std::string text = line + '\n';
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The whole line must arrive within the reply time, however the bytes trickle in.
bool EmulatorConnection::receiveLine(std::string &line)
{
    const auto deadline = std::chrono::steady_clock::now() + kReplyTimeout;
    std::size_t searched = 0;
    std::size_t end;
    while ((end = pending_.find('\n', searched)) == std::string::npos && pending_.size() <= kMaxReplyLine) {
        searched = pending_.size();
        if (!receiveMore(deadline))
            return abandonReply();
    }
    if (end == std::string::npos || end > kMaxReplyLine)
        return abandonReply();
    line = pending_.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    pending_.erase(0, end + 1);
    return true;
}

// Appends what the socket holds, waiting for it until `deadline`; false when
// the time is up or the connection has ended.
bool EmulatorConnection::receiveMore(std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd readable {fd_, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return false;
        pending_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
}

// A reply that did not arrive whole in its time will not be taken: whatever
// of it comes later could pass for the next request's reply, and an emulator
// that missed one reply has most likely stopped. The connection ends here, so
// every later request fails at once instead of waiting out its own time.
bool EmulatorConnection::abandonReply()
{
    pending_.clear();
    ::shutdown(fd_, SHUT_RDWR);
    return false;
}
