#include "scriptedprofile.h"

namespace {

QString hexByte(uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString frameText(const LIN_FRAME_t &frame)
{
    const int size = frame.size < 8 ? frame.size : 8;
    const QByteArray data(reinterpret_cast<const char *>(frame.data), size);
    return hexByte(frame.id) + QLatin1Char(' ') + QString::fromLatin1(data.toHex().toUpper())
        + QLatin1Char(' ') + hexByte(frame.checksum);
}

ScriptedProfile::ScriptedProfile()
{
    longname = "Scripted";
    name = "Scripted";
    loaded = true;
}

void ScriptedProfile::answer(const QStringList &hexAnswers)
{
    for (const QString &hex : hexAnswers)
        answer(hex);
}

void ScriptedProfile::answer(const QString &hex)
{
    if (hex.startsWith(QLatin1Char('!'))) {
        const int colon = hex.indexOf(QLatin1Char(':'));
        answerFailed(hex.mid(1, colon - 1).toLong(), hex.mid(colon + 1));
        return;
    }
    Answer next;
    if (hex != QLatin1String("-"))
        next.data = QByteArray::fromHex(hex.toLatin1());
    answers_.append(next);
}

void ScriptedProfile::answerFailed(long err, const QString &hex)
{
    answers_.append({false, err, QByteArray::fromHex(hex.toLatin1())});
}

void ScriptedProfile::failNextSends(QList<SendResult> results)
{
    sendResults_.append(results);
}

bool ScriptedProfile::send(LIN_FRAME_t &frame, long &err, int mode)
{
    sentFrames.append(frame);
    calls << (mode == 2 ? QStringLiteral("sleep") : QStringLiteral("send ") + frameText(frame));
    const SendResult result = sendResults_.isEmpty() ? SendResult() : sendResults_.takeFirst();
    err = result.err;
    return result.result;
}

bool ScriptedProfile::receive(LIN_FRAME_t &frame, long &err, int)
{
    calls << QStringLiteral("receive %1").arg(hexByte(frame.id));
    return fetch(frame, err);
}

bool ScriptedProfile::sendreceive(LIN_FRAME_t &tx, LIN_FRAME_t &rx, long &err, int)
{
    sentFrames.append(tx);
    calls << QStringLiteral("sendreceive %1 -> %2").arg(frameText(tx), hexByte(rx.id));
    return fetch(rx, err);
}

bool ScriptedProfile::fetch(LIN_FRAME_t &frame, long &err)
{
    fetchFrames.append(frame);
    const Answer next = answers_.isEmpty() ? Answer() : answers_.takeFirst();
    for (int i = 0; i < next.data.size() && i < 8; ++i)
        frame.data[i] = static_cast<uint8_t>(next.data.at(i));
    frame.received_length = static_cast<uint8_t>(next.data.size());
    err = next.err;
    return next.result;
}

std::map<int, std::string> ScriptedProfile::getChannelList(long &err)
{
    err = 0;
    return {};
}

std::map<int, std::string> ScriptedProfile::getChannelDetails(int, long &err)
{
    err = 0;
    return {};
}

bool ScriptedProfile::connect(int, long &err)
{
    err = 0;
    return true;
}

bool ScriptedProfile::load()
{
    return true;
}

bool ScriptedProfile::sendreceive(std::vector<unsigned char> *, unsigned short,
                                  std::vector<unsigned char> *, unsigned short, unsigned int)
{
    return false;
}

bool ScriptedProfile::unload(long &err)
{
    err = 0;
    return true;
}

bool ScriptedProfile::disconnect(long &err)
{
    err = 0;
    return true;
}
