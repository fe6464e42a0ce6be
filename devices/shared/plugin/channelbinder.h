#ifndef CHANNELBINDER_H
#define CHANNELBINDER_H

#include <interfaces/icommunication.h>

#include <QList>
#include <QString>
#include <QStringList>

// Chooses a communication profile and opens one of its channels (adapters).
// It knows no signals and no messages: the device plug-in turns each outcome
// into what the user sees.
class ChannelBinder
{
public:
    enum class Outcome {
        Opened,          // the channel is open
        NoProfile,       // no profile has been selected
        NoChannels,      // the profile lists no usable channel
        NoMatch,         // no channel fits the name: the labels are listed
        Unsupported,     // connect reported an adapter that is not supported
        ConnectFailed    // connect reported another error
    };

    // The profile whose label "longname - version", or else whose name, equals
    // `name`; with a single profile, that one. Appends the labels looked at to
    // `labels`. Null when nothing fits.
    static ICommunication *selectProfile(const QList<ICommunication *> &profiles,
                                         QStringList *labels, QString name);

    // Lists the usable channels of `profile` as "description - serial number"
    // and opens the one whose label or serial number equals `name`; with a single
    // channel and no name, that one. `err` is connect's error value.
    static Outcome openChannel(ICommunication *profile, QStringList *labels,
                               QString name, long &err);

    // Closes the profile's channel when one is open.
    static void closeChannel(ICommunication *profile);

private:
    struct Channel {
        int index = 0;               // what connect takes
        QString serial;
        QString label;
    };
    static bool describe(ICommunication *profile, int channel, Channel *result);
    static QString profileLabel(const ICommunication *profile);
};

#endif // CHANNELBINDER_H
