#include "host/startoptionsparser.h"

#include <QRegularExpression>

namespace {

struct FlagOption {
    const char *text;
    uint8_t StartOptions::*field;
};

// A value option matches an argument that starts with its prefix and whose
// whole remaining text fits its pattern.
struct ValueOption {
    const char *prefix;
    const char *pattern;
    void (*apply)(StartOptions &options, const QString &value);
};

const FlagOption flagOptions[] = {
    {"--offline", &StartOptions::offline},
    {"--quickrun-eeprom", &StartOptions::quickRunEeprom},
    {"--quickrun-lin", &StartOptions::quickRunLin},
    {"--get-device-names", &StartOptions::getDeviceNames},
    {"--get-device-steps", &StartOptions::getDeviceSteps},
    {"--get-comm-channels", &StartOptions::getCommChannels},
    {"--get-comm-profiles", &StartOptions::getCommProfiles},
    {"--eeprom-verify", &StartOptions::eepromVerify},
};

const ValueOption valueOptions[] = {
    {"--comm-profile=", "[A-Za-z0-9_\\-]{2,}",
     [](StartOptions &o, const QString &v) { o.commProfile = v; }},
    {"--comm-channel=", "[A-Za-z0-9_\\-\\s]{2,}",
     [](StartOptions &o, const QString &v) { o.commChannel = v; }},
    // Read as unsigned 32 bits (0 when it does not fit), stored bit for bit.
    {"--alternator-num=", "[0-9]+",
     [](StartOptions &o, const QString &v) { o.alternatorNumber = static_cast<int32_t>(v.toUInt()); }},
    {"--lin-config=", "[A-Z0-9]+",
     [](StartOptions &o, const QString &v) { o.linConfig = v; }},
    // Device names may hold a hyphen, e.g. "KVR2745-2".
    {"--device=", "[A-Z0-9\\-]{2,}",
     [](StartOptions &o, const QString &v) { o.device = v; }},
    {"--device-step=", "[A-Z][0-9]{2}",
     [](StartOptions &o, const QString &v) { o.deviceStep = v; }},
    {"--lin-version=", "[0-9.]{3}",
     [](StartOptions &o, const QString &v) { o.linVersion = v; }},
    // The shell cannot pass a line break easily: a backslash-n pair stands for one.
    {"--lin-sequence=", "[A-Za-z0-9;\\\\]{4,}",
     [](StartOptions &o, const QString &v) { o.linSequence = QString(v).replace(QLatin1String("\\n"), QLatin1String("\n")); }},
    // Any path: opening it is the job's concern.
    {"--file=", ".+",
     [](StartOptions &o, const QString &v) { o.file = v; }},
};

void applyFlags(StartOptions &options, const QString &argument)
{
    for (const FlagOption &flag : flagOptions) {
        if (argument == QLatin1String(flag.text))
            options.*flag.field = 1;
    }
    // One chain: the longer options first, so "--log" matches only itself.
    if (argument == QLatin1String("--log-console"))
        options.logMode = Console;
    else if (argument == QLatin1String("--log-file"))
        options.logMode = File;
    else if (argument == QLatin1String("--log"))
        options.logMode = FileAndConsole;
}

void applyValues(StartOptions &options, const QString &argument)
{
    for (const ValueOption &option : valueOptions) {
        const QLatin1String prefix(option.prefix);
        if (!argument.startsWith(prefix))
            continue;
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(QLatin1String(option.pattern)),
            QRegularExpression::DotMatchesEverythingOption | QRegularExpression::UseUnicodePropertiesOption);
        const QString value = argument.mid(prefix.size());
        if (pattern.match(value).hasMatch())
            option.apply(options, value);
    }
}

} // namespace

StartOptions *parseStartOptions(const QStringList &arguments)
{
    auto *options = new StartOptions;
    for (const QString &argument : arguments) {
        applyFlags(*options, argument);
        applyValues(*options, argument);
    }
    return options;
}
