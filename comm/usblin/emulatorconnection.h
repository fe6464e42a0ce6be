#ifndef EMULATORCONNECTION_H
#define EMULATORCONNECTION_H

#include <memory>
#include <string>

// One connection to an adapter emulator's Unix socket: request lines out, one
// reply line back for each, in order.
class EmulatorConnection
{
public:
    ~EmulatorConnection();
    EmulatorConnection(const EmulatorConnection &) = delete;
    EmulatorConnection &operator=(const EmulatorConnection &) = delete;

    // Null when nothing listens on the socket.
    static std::unique_ptr<EmulatorConnection> connectTo(const std::string &socketPath);

    // Sends one request and reads its reply. Returns 0 with the reply line, the
    // status of an "ERR <status>" reply, or FtStatus::ioError when the
    // connection breaks or stays silent.
    long request(const std::string &line, std::string &reply);
    // As request(); the reply must be `keyword` alone or followed by a blank and
    // `rest`, otherwise the answer is FtStatus::ioError.
    long query(const std::string &line, const std::string &keyword, std::string &rest);

private:
    explicit EmulatorConnection(int fd);
    bool sendLine(const std::string &line);
    bool receiveLine(std::string &line);

    int fd_;
    std::string pending_;   // bytes received after the last complete line
};

#endif // EMULATORCONNECTION_H
