#ifndef MANUALLOADSETTINGS_H
#define MANUALLOADSETTINGS_H

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The settings a manual load was handed (by the GUI's dialog or the console's
// command line), read the way the load takes them. A key that is missing or
// empty keeps its default: alternator 1, the first LIN configuration, design
// step 0; a "version" that is not a number also counts as step 0.
class ManualLoadSettings
{
public:
    // Why a load refuses the settings: a user text with one %1 for the value
    // given. The text still goes through the plug-in's translation.
    struct Refusal {
        const char *text;
        QString value;
    };

    ManualLoadSettings(const QMap<QString, QString> &settings, const QString &alternatorKey,
                       const QString &configurationKey);

    // None when the device offers what was chosen.
    std::optional<Refusal> refusal(int alternatorCount, int devstepCount,
                                   const QStringList &configurations) const;

    uint8_t devstep() const { return static_cast<uint8_t>(step & 0xFF); }
    uint8_t alternatorIndex() const { return static_cast<uint8_t>((alternator - 1) & 0xFF); }
    // Empty when none was chosen.
    QString configuration() const { return configurationText; }

private:
    QString stepText;
    QString alternatorText;
    QString configurationText;
    unsigned step = 0;
    unsigned alternator = 1;      // 1-based; 0 when the text is no number
};

#endif // MANUALLOADSETTINGS_H
