/*
 * Implements the scripted chip. Tests queue answers as text or as exact arrivals and queue adapter
 * statuses for sends. The FrameProfileDouble base calls publish for each frame sent and fetch for
 * each answer, and these take the queued items in order. send, receive and sendreceive log a line
 * in calls and keep the frames before deferring to the base's sendFrame and receiveFrame. The
 * channel, connect, load, unload and disconnect overrides succeed with err 0.
 */
#include "scriptedprofile.h"

namespace {

QString hexByte(uint8_t value)
{
    // Two uppercase hex digits, e.g. 10 gives "0A".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString frameText(const LIN_FRAME_t &frame)
{
    // At most 8 data bytes are printed, whatever size the frame claims.
    const int size = frame.size < 8 ? frame.size : 8;
    const QByteArray data(reinterpret_cast<const char *>(frame.data), size);
    return hexByte(frame.id) + QLatin1Char(' ') + QString::fromLatin1(data.toHex().toUpper())
        + QLatin1Char(' ') + hexByte(frame.checksum);
}

ScriptedProfile::ScriptedProfile(ChecksumModel model)
    : model_(model)
{
    longname = "Scripted";
    name = "Scripted";
    loaded = true;
}

void ScriptedProfile::answer(const QStringList &answers)
{
    for (const QString &text : answers)
        answer(text);
}

void ScriptedProfile::answer(const QString &text)
{
    // "-" queues an empty arrival and "!n" an arrival carrying adapter status n; both are returned
    // by fetch unchanged.
    if (text == QLatin1String("-")) {
        arrive(Arrival());
    } else if (text.startsWith(QLatin1Char('!'))) {
        Arrival failed;
        failed.adapterStatus = text.mid(1).toLong();
        arrive(failed);
    } else {
        const bool wrong = text.startsWith(QLatin1Char('~'));
        // The leading "~" is stripped before the hex is decoded, so "~3312" and "3312" carry the
        // same bytes and differ only in the checksum flag.
        answers_.append({QByteArray::fromHex(text.mid(wrong ? 1 : 0).toLatin1()), !wrong, {}});
    }
}

void ScriptedProfile::arrive(const Arrival &arrival)
{
    answers_.append({{}, true, arrival});
}

void ScriptedProfile::failNextSends(const QList<long> &statuses)
{
    sendStatuses_.append(statuses);
}

bool ScriptedProfile::send(LIN_FRAME_t &frame, long &err, int mode)
{
    sentFrames.append(frame);
    // A mode-2 send is logged as "sleep" without its frame, but it is still kept in sentFrames and
    // passed to the base.
    calls << (mode == 2 ? QStringLiteral("sleep") : QStringLiteral("send ") + frameText(frame));
    return sendFrame(frame, err, mode);
}

bool ScriptedProfile::receive(LIN_FRAME_t &frame, long &err, int mode)
{
    calls << QStringLiteral("receive %1").arg(hexByte(frame.id));
    return receiveFrame(frame, err, mode);
}

bool ScriptedProfile::sendreceive(LIN_FRAME_t &tx, LIN_FRAME_t &rx, long &err, int)
{
    sentFrames.append(tx);
    calls << QStringLiteral("sendreceive %1 -> %2").arg(frameText(tx), hexByte(rx.id));
    // The receive runs only when the send succeeded, so a failed send leaves the next scripted
    // answer queued. The caller's mode is ignored and 0 is used for both.
    return sendFrame(tx, err, 0) && receiveFrame(rx, err, 0);
}

long ScriptedProfile::publish(const LIN_FRAME_t &, int)
{
    // Each status is used once; with none queued every send goes out.
    return sendStatuses_.isEmpty() ? 0 : sendStatuses_.takeFirst();
}

// A scripted answer fills the header's data bytes and gets the checksum the
// chip would send for them.
FrameProfileDouble::Arrival ScriptedProfile::fetch(const LIN_FRAME_t &header)
{
    fetchFrames.append(header);
    // An exhausted script gives a default arrival, which the base treats as a silent chip.
    if (answers_.isEmpty())
        return {};
    const Answer next = answers_.takeFirst();
    // An exact arrival bypasses the header's size and the checksum calculation.
    if (next.exactly)
        return *next.exactly;
    LIN_FRAME_t answer(LinFrameTx);
    answer.id = header.id;
    answer.size = header.size;
    // Scripted bytes beyond the header's size are dropped.
    for (int i = 0; i < next.data.size() && i < answer.size; ++i)
        answer.data[i] = static_cast<uint8_t>(next.data.at(i));
    const uint8_t checksum = LinChecksum::compute(answer, model_);
    Arrival arrival;
    // A wrong checksum is the bitwise complement, so it always differs from the right one: 0x3C
    // becomes 0xC3.
    arrival.bytes = QByteArray(reinterpret_cast<const char *>(answer.data), answer.size)
                    + char(next.rightChecksum ? checksum : uint8_t(~checksum));
    return arrival;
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

// The byte-vector exchange is not scripted: it returns false without touching either buffer.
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
