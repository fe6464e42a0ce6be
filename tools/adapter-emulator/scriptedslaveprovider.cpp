/*
 * Turns each --respond PID=HEX option into one entry of a new scripted slave, in the order given.
 * It stops at the first malformed option with an error text and no slave.
 */
#include "scriptedslaveprovider.h"

#include "hextext.h"
#include "scriptedslave.h"

#include <QCommandLineParser>

namespace {
const QString respondOption = QStringLiteral("respond");
} // namespace

QList<QCommandLineOption> ScriptedSlaveProvider::options() const
{
    return { QCommandLineOption(respondOption,
                                QStringLiteral("Answer the header of protected identifier PID with the bytes HEX "
                                               "(data and checksum as they go on the bus)."),
                                QStringLiteral("PID=HEX")) };
}

bool ScriptedSlaveProvider::isSelected(const QCommandLineParser &) const
{
    return true;
}

std::unique_ptr<LinSlave> ScriptedSlaveProvider::create(const QCommandLineParser &parser, QString &error) const
{
    auto slave = std::make_unique<ScriptedSlave>();
    // Options apply in order, so a PID given twice keeps the HEX of its last option.
    for (const QString &answer : parser.values(respondOption)) {
        const QStringList parts = answer.split(QLatin1Char('='));
        bool pidOk = false;
        // The text is read as hexadecimal, so "1E9" parses to 0x1E9 and fails the one-byte check
        // below.
        const uint pid = parts.at(0).toUInt(&pidOk, 16);
        QByteArray bytes;
        // Any malformed option fails the whole creation: a missing or extra '=', a bad PID or text
        // that HexText::decode rejects.
        if (parts.size() != 2 || !pidOk || pid > 0xFF || !HexText::decode(parts.at(1).toLatin1(), bytes)) {
            error = QStringLiteral("--respond wants PID=HEX, not \"%1\"").arg(answer);
            return nullptr;
        }
        slave->setResponse(static_cast<quint8>(pid), bytes);
    }
    return slave;
}
