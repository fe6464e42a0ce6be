#ifndef EMULATORCONNECTION_H
#define EMULATORCONNECTION_H

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

// One connection to an adapter emulator's Unix socket: request lines out, one
// reply line back for each, in order.
class EmulatorConnection
{
public:
    // The longest reply line taken; the longest real one (a READ of the
    // adapter's whole receive buffer in hexadecimal) is far shorter.
    static constexpr std::size_t kMaxReplyLine = 64 * 1024;
    // An emulator answers at once; a reply that takes longer means it hangs.
    static constexpr std::chrono::seconds kReplyTimeout {5};

    ~EmulatorConnection();
    EmulatorConnection(const EmulatorConnection &) = delete;
    EmulatorConnection &operator=(const EmulatorConnection &) = delete;

    // Null when nothing listens on the socket.
    static std::unique_ptr<EmulatorConnection> connectTo(const std::string &socketPath);

    // Sends one request and reads its reply. Returns 0 with the reply line, the
    // status of an "ERR <status>" reply, or FtStatus::ioError when the
    // connection breaks, stays silent, or sends a line longer than
    // kMaxReplyLine or without its end within the reply time. A reply missed
    // like that leaves no way to tell where the next one starts, so the
    // connection is shut: every later request fails at once with
    // FtStatus::ioError, until the adapter is opened on a new connection.
    long request(const std::string &line, std::string &reply);
    // As request(); the reply must be `keyword` alone or followed by a blank and
    // `rest`, otherwise the answer is FtStatus::ioError.
    long query(const std::string &line, const std::string &keyword, std::string &rest);

private:
    explicit EmulatorConnection(int fd);
    bool sendLine(const std::string &line);
    bool receiveLine(std::string &line);
    bool receiveMore(std::chrono::steady_clock::time_point deadline);
    bool abandonReply();

    int fd_;
    std::string pending_;   // bytes received after the last complete line
};

#endif // EMULATORCONNECTION_H
