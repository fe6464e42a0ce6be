#ifndef EMULATOROPTIONS_H
#define EMULATOROPTIONS_H

#include "emulatorconfig.h"
#include "linslaveprovider.h"

#include <QCommandLineParser>
#include <QStringList>

#include <memory>
#include <vector>

// The emulator's command line. "--script FILE" stands for the options written
// in FILE, one per line ("respond E9=3312000070", "err OPEN=3"; leading dashes
// optional; "#" starts a comment line). The options of the slave providers are
// added to the emulator's own.
//
// Every program that plays the adapter shares the trace, script, identity and
// slave options; how the adapter is reached (the socket emulator's socket,
// request errors and device information) is the program's own.
class EmulatorOptions
{
public:
    enum Outcome { Run, ShowHelp, Unusable };

    // The command line of the socket emulator; its slaves keep time with
    // `clock` (see LinSlaveProvider::all).
    explicit EmulatorOptions(const SlaveClock &clock = {});
    virtual ~EmulatorOptions() = default;

    // Fills `config`; on Unusable, `error` says why.
    Outcome parse(const QStringList &arguments, EmulatorConfig &config, QString &error);
    QString helpText() const;

protected:
    // A program that serves the adapter another way: `description` heads its
    // help, `transportOptions` take the place of the socket emulator's own.
    EmulatorOptions(const QString &description, const QList<QCommandLineOption> &transportOptions,
                    const SlaveClock &clock = {});

    // Reads the options of `transportOptions`.
    virtual bool readTransport(EmulatorConfig &config, QString &error);
    QCommandLineParser &parser() { return parser_; }
    // Every value of `option` is one rule for `rules` (anything with
    // `bool addRule(const QString &)`); `form` says how a rule looks.
    template <class Rules>
    bool readRules(const QString &option, const char *form, Rules &rules, QString &error) const;

private:
    bool expandScripts(QStringList &arguments, QString &error) const;
    bool readIdentity(AdapterIdentity &identity, QString &error) const;
    bool readDeviceInformation(AdapterIdentity &identity, QString &error) const;
    bool createSlave(EmulatorConfig &config, QString &error) const;

    QCommandLineParser parser_;
    std::vector<std::unique_ptr<LinSlaveProvider>> providers_;
};

template <class Rules>
bool EmulatorOptions::readRules(const QString &option, const char *form, Rules &rules, QString &error) const
{
    for (const QString &rule : parser_.values(option)) {
        if (!rules.addRule(rule)) {
            error = QStringLiteral("--%1 wants %2, not \"%3\"").arg(option, QLatin1String(form), rule);
            return false;
        }
    }
    return true;
}

#endif // EMULATOROPTIONS_H
