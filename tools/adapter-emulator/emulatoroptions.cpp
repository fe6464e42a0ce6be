/*
 * Turns the command line into an EmulatorConfig. Script files named by --script are first spliced
 * into the argument list as option words, and only then does QCommandLineParser see the list.
 * After parsing, parse reads the transport options, the adapter identity and the LIN slave, in
 * that order, and the first failure leaves its reason in `error`. Subclasses supply their own
 * transport options and readTransport, and they share everything else.
 */
#include "emulatoroptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Names carry no dashes; the parser matches them as "--name" on the command line.
const QString socketOption = QStringLiteral("socket");
const QString traceOption = QStringLiteral("trace");
const QString scriptOption = QStringLiteral("script");
const QString errOption = QStringLiteral("err");
const QString lateBytesOption = QStringLiteral("late-bytes");
const QString typeOption = QStringLiteral("ftdi-type");
const QString usbIdOption = QStringLiteral("usb-id");
const QString locationOption = QStringLiteral("location");
const QString serialOption = QStringLiteral("serial");
const QString descriptionOption = QStringLiteral("description");
const QString eepromIdOption = QStringLiteral("eeprom-id");

// The options of every program that plays the adapter.
QList<QCommandLineOption> sharedOptions()
{
    return {
        { traceOption, QStringLiteral("Write requests, replies and bus events to FILE."), QStringLiteral("FILE") },
        { scriptOption, QStringLiteral("Take further options from FILE, one per line."), QStringLiteral("FILE") },
        { usbIdOption, QStringLiteral("USB vendor and product id, eight hex digits."), QStringLiteral("VVVVPPPP") },
        { serialOption, QStringLiteral("Serial number (no blanks)."), QStringLiteral("TEXT") },
        { descriptionOption, QStringLiteral("Product description."), QStringLiteral("TEXT") },
        { eepromIdOption, QStringLiteral("Vendor and product id in the adapter's EEPROM."), QStringLiteral("VVVV:PPPP") },
    };
}

// The socket emulator's own: its socket, request errors and the device
// information that its protocol reports as they are.
QList<QCommandLineOption> socketOptions()
{
    return {
        { socketOption, QStringLiteral("Serve the adapter on the Unix socket PATH."), QStringLiteral("PATH") },
        { errOption, QStringLiteral("Answer requests starting with REQUEST with \"ERR STATUS\" "
                                    "(only the N-th one with @N)."), QStringLiteral("REQUEST=STATUS[@N]") },
        { lateBytesOption, QStringLiteral("Put the bytes HEX into the receive queue right before the echo of the "
                                          "N-th WRITE request (a late answer, a disturbance)."),
          QStringLiteral("HEX@N") },
        { typeOption, QStringLiteral("Chip type number of the adapter (5: FT232R)."), QStringLiteral("N") },
        { locationOption, QStringLiteral("Location number of the adapter."), QStringLiteral("N") },
    };
}

// One option line of a script file as command-line words.
QStringList scriptWords(const QString &line)
{
    // Blank lines and "#" lines contribute no words to the argument list.
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
        return {};
    // Only the first blank separates name from value, and the trimmed rest stays one word:
    // "description My adapter" becomes {"--description", "My adapter"}.
    const int blank = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
    QString name = blank < 0 ? text : text.left(blank);
    // Stripping every leading dash makes "err", "-err" and "--err" the same line.
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    QStringList words { QStringLiteral("--") + name };
    if (blank >= 0)
        words << text.mid(blank).trimmed();
    return words;
}

} // namespace

EmulatorOptions::EmulatorOptions(const SlaveClock &clock)
    : EmulatorOptions(QStringLiteral("Plays a USB-LIN adapter and the LIN slave behind it."), socketOptions(), clock)
{
}

EmulatorOptions::EmulatorOptions(const QString &description, const QList<QCommandLineOption> &transportOptions,
                                 const SlaveClock &clock)
    : providers_(LinSlaveProvider::all(clock))
{
    // Options join the parser in this order: transport, then shared, then each provider's in
    // provider order.
    parser_.setApplicationDescription(description);
    parser_.addHelpOption();
    parser_.addOptions(transportOptions);
    parser_.addOptions(sharedOptions());
    for (const auto &provider : providers_)
        parser_.addOptions(provider->options());
}

QString EmulatorOptions::helpText() const
{
    return parser_.helpText();
}

EmulatorOptions::Outcome EmulatorOptions::parse(const QStringList &arguments, EmulatorConfig &config, QString &error)
{
    // Expansion comes first, so options from a script are parsed exactly like typed ones, at the
    // place where --script stood.
    QStringList expanded = arguments;
    if (!expandScripts(expanded, error))
        return Unusable;
    if (!parser_.parse(expanded)) {
        error = parser_.errorText();
        return Unusable;
    }
    // Help returns before any required option is checked, so "--help" alone works without
    // --socket.
    if (parser_.isSet(QStringLiteral("help")))
        return ShowHelp;
    config.tracePath = parser_.value(traceOption);
    // Short-circuit order: a bad transport option stops the run before the identity is read or a
    // slave is built.
    if (!readTransport(config, error) || !readIdentity(config.identity, error) || !createSlave(config, error))
        return Unusable;
    return Run;
}

bool EmulatorOptions::readTransport(EmulatorConfig &config, QString &error)
{
    config.socketPath = parser_.value(socketOption);
    if (config.socketPath.isEmpty()) {
        error = QStringLiteral("--socket PATH is required");
        return false;
    }
    // Type and location are read here, so a subclass that replaces readTransport skips them
    // together with the error and late-byte rules.
    return readDeviceInformation(config.identity, error)
        && readRules(errOption, "REQUEST=STATUS[@N]", config.errors, error)
        && readRules(lateBytesOption, "HEX@N", config.lateBytes, error);
}

bool EmulatorOptions::expandScripts(QStringList &arguments, QString &error) const
{
    QStringList expanded;
    for (int i = 0; i < arguments.size(); ++i) {
        QString path;
        if (arguments.at(i) == QLatin1String("--")) {   // the rest is not ours
            expanded << arguments.mid(i);
            break;
        }
        // A trailing "--script" with no path is not consumed; it stays in the list and the check
        // below rejects it.
        if (arguments.at(i) == QLatin1String("--script") && i + 1 < arguments.size())
            path = arguments.at(++i);
        else if (arguments.at(i).startsWith(QLatin1String("--script=")))
            path = arguments.at(i).mid(9);
        else {
            expanded << arguments.at(i);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            error = QStringLiteral("cannot read the script \"%1\"").arg(path);
            return false;
        }
        QTextStream stream(&file);
        // A script's words take the place of its --script option, so options before and after it
        // keep their order.
        while (!stream.atEnd())
            expanded << scriptWords(stream.readLine());
    }
    // A script line "script FILE" becomes the word "--script", so one found before the first "--"
    // came from a script. When there is no "--", indexOf gives -1 and mid(0, -1) covers the whole
    // list.
    if (expanded.mid(0, expanded.indexOf(QLatin1String("--"))).contains(QLatin1String("--script"))) {
        error = QStringLiteral("a script cannot name another script");
        return false;
    }
    arguments = expanded;
    return true;
}

bool EmulatorOptions::readIdentity(AdapterIdentity &identity, QString &error) const
{
    // One flag for all checks: an unusable --usb-id means --eeprom-id is not parsed at all.
    bool ok = true;
    if (parser_.isSet(usbIdOption))
        identity.usbId = parser_.value(usbIdOption).toUInt(&ok, 16);
    if (ok && parser_.isSet(eepromIdOption)) {
        const QStringList ids = parser_.value(eepromIdOption).split(QLatin1Char(':'));
        bool productOk = false;
        // "0403:6001" passes; "0403" leaves productOk false, and so does a second colon, so both
        // are rejected.
        identity.eepromVendorId = ids.at(0).toUShort(&ok, 16);
        identity.eepromProductId = ids.size() == 2 ? ids.at(1).toUShort(&productOk, 16) : 0;
        ok = ok && productOk;
    }
    if (parser_.isSet(serialOption))
        identity.serial = parser_.value(serialOption);
    if (parser_.isSet(descriptionOption))
        identity.description = parser_.value(descriptionOption);
    // The check also covers the serial already in the default identity, not only one given with
    // --serial.
    if (identity.serial.isEmpty() || identity.serial.contains(QLatin1Char(' ')))
        ok = false;
    if (!ok)
        error = QStringLiteral("unusable adapter identity option");
    return ok;
}

bool EmulatorOptions::readDeviceInformation(AdapterIdentity &identity, QString &error) const
{
    bool ok = true;
    if (parser_.isSet(typeOption))
        identity.type = parser_.value(typeOption).toUInt(&ok);
    if (ok && parser_.isSet(locationOption))
        identity.location = parser_.value(locationOption).toUInt(&ok);
    if (!ok)
        error = QStringLiteral("unusable adapter identity option");
    return ok;
}

bool EmulatorOptions::createSlave(EmulatorConfig &config, QString &error) const
{
    // The first selected provider decides. If its create fails, later providers are not tried.
    for (const auto &provider : providers_) {
        if (provider->isSelected(parser_)) {
            config.slave = provider->create(parser_, error);
            return config.slave != nullptr;
        }
    }
    error = QStringLiteral("no LIN slave");
    return false;
}
