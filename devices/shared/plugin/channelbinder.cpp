/*
 * Matches communication profiles and channels against a name from the user or the command line,
 * using labels built from each profile's or channel's details, and turns the channel list into a
 * single connect call. selectProfile and openChannel both append every label they examine, so a
 * failed match leaves the choices listed. Channel details come as numbered keys, and a channel
 * that lacks a needed key is skipped with a warning.
 */
#include "plugin/channelbinder.h"

#include <QDebug>

#include <cctype>
#include <map>
#include <string>

namespace {

// Keys of a profile's channel details.
constexpr int kDetailIndex = 0;
constexpr int kDetailSerial = 5;
constexpr int kDetailDescription = 6;

QString label(const std::string &first, const std::string &second)
{
    return QStringLiteral("%1 - %2").arg(QString::fromStdString(first),
                                         QString::fromStdString(second));
}

// The channel index of detail 0: a decimal number after optional white space,
// ending at the first non-digit. False when no digit comes.
bool parseIndex(const std::string &text, int *index)
{
    // Leading white space is skipped and parsing stops at the first non-digit: " 12a" gives 12.
    size_t pos = text.find_first_not_of(" \t\n\v\f\r");
    if (pos == std::string::npos || !isdigit(static_cast<unsigned char>(text[pos])))
        return false;
    unsigned long value = 0;
    for (; pos < text.size() && isdigit(static_cast<unsigned char>(text[pos])); ++pos)
        value = value * 10 + unsigned(text[pos] - '0');
    *index = static_cast<int>(value);
    return true;
}

} // namespace

QString ChannelBinder::profileLabel(const ICommunication *profile)
{
    return label(profile->longname, profile->version);
}

ICommunication *ChannelBinder::selectProfile(const QList<ICommunication *> &profiles,
                                             QStringList *labels, QString name)
{
    if (profiles.isEmpty())
        return nullptr;
    // With a single profile, `name` is replaced so that this profile matches whatever was passed.
    if (profiles.size() == 1)
        name = QString::fromStdString(profiles.first()->name);
    for (ICommunication *profile : profiles) {
        const QString text = profileLabel(profile);
        labels->append(text);
        // The first match wins, and the labels of later profiles are not appended.
        if (text == name || QString::fromStdString(profile->name) == name)
            return profile;
    }
    return nullptr;
}

// Reads one channel's details. A channel whose details lack the index, the
// serial number or the description, or whose index is not a number, cannot be
// offered or opened: false.
bool ChannelBinder::describe(ICommunication *profile, int channel, Channel *result)
{
    long err = 0;
    const std::map<int, std::string> details = profile->getChannelDetails(channel, err);
    const auto index = details.find(kDetailIndex);
    const auto serial = details.find(kDetailSerial);
    const auto description = details.find(kDetailDescription);
    if (index == details.end() || serial == details.end() || description == details.end()
        || !parseIndex(index->second, &result->index)) {
        qWarning() << "Communication channel" << channel << "skipped: its details are incomplete.";
        return false;
    }
    result->serial = QString::fromStdString(serial->second);
    result->label = label(description->second, serial->second);
    return true;
}

ChannelBinder::Outcome ChannelBinder::openChannel(ICommunication *profile, QStringList *labels,
                                                  QString name, long &err)
{
    if (!profile)
        return Outcome::NoProfile;
    const std::map<int, std::string> channels = profile->getChannelList(err);
    // An empty list returns before any label is appended.
    if (channels.empty())
        return Outcome::NoChannels;
    // A single adapter is taken without asking when no name is given.
    const bool takeSingle = channels.size() == 1 && name.isEmpty();
    Channel channel;
    int listed = 0;
    bool found = false;
    for (const auto &entry : channels) {
        if (!describe(profile, entry.first, &channel))
            continue;
        labels->append(channel.label);
        ++listed;
        // For a single channel with no name given, the channel's own serial number is the target,
        // so it matches itself.
        const QString wanted = takeSingle ? channel.serial : name;
        // An empty target never matches, so no name with several channels ends in NoMatch with
        // their labels listed.
        found = !wanted.isEmpty() && (channel.label == wanted || channel.serial == wanted);
        if (found)
            break;
    }
    if (!found)
        return listed == 0 ? Outcome::NoChannels : Outcome::NoMatch;
    // Reset, because getChannelList may have set it; only connect's value decides from here on.
    err = 0;
    profile->connect(channel.index, err);
    if (err == 0)
        return Outcome::Opened;
    if (err == ICommunication::UnsupportedAdapterStatus)
        return Outcome::Unsupported;
    return Outcome::ConnectFailed;
}

void ChannelBinder::closeChannel(ICommunication *profile)
{
    if (!profile || !profile->loaded)
        return;
    long err = 0;
    // Unload comes before disconnect, and both share one error value that is not checked.
    profile->unload(err);
    profile->disconnect(err);
}
