#ifndef SETTINGS_KEYS_H
#define SETTINGS_KEYS_H

#include <QString>

// Groups, keys and defaults of the one settings store that the programs and the
// communication profile share. Every reader uses these defaults.
namespace SettingsKeys {

namespace Communication {
inline const QString group = QStringLiteral("Communication");
inline const QString baudrate = QStringLiteral("Baudrate");
inline const QString synchbreak = QStringLiteral("Synchbreak");
// The four timing keys carry the baud rate in decimal as a suffix: "Tpresynch19200".
inline const QString tpresynchPrefix = QStringLiteral("Tpresynch");
inline const QString tsynchwaitPrefix = QStringLiteral("Tsynchwait");
inline const QString tpresendPrefix = QStringLiteral("Tpresend");
inline const QString treceivePrefix = QStringLiteral("Treceive");
constexpr unsigned defaultBaudrate = 19200;   // bit/s
constexpr int synchbreakOsTimer = 0;
constexpr int synchbreakBaudrated = 1;
constexpr int defaultSynchbreak = synchbreakBaudrated;
constexpr int defaultTpresynch = 2;           // milliseconds
constexpr int defaultTsynchwait = 2;          // milliseconds
constexpr int defaultTpresend = 0;            // milliseconds
constexpr int defaultTreceive = 8;            // milliseconds
inline QString timingKey(const QString &prefix, unsigned baudrate)
{
    return prefix + QString::number(baudrate);
}
} // namespace Communication

namespace Usb {
inline const QString group = QStringLiteral("USB");
inline const QString blocksize = QStringLiteral("Blocksize");
inline const QString latency = QStringLiteral("Latency");
constexpr int defaultBlocksize = 64;          // bytes
constexpr int defaultLatency = 1;             // milliseconds
} // namespace Usb

namespace Log {
inline const QString group = QStringLiteral("Log");
inline const QString linlogBulkwrite = QStringLiteral("Linlog-Bulkwrite");
inline const QString linlogNewfile = QStringLiteral("Linlog-Newfile");
inline const QString linlogDataformat = QStringLiteral("Linlog-Dataformat");
inline const QString debuglogFilepath = QStringLiteral("Debuglog_filepath");
constexpr int defaultLinlogBulkwrite = 1;     // lines
constexpr qint64 defaultLinlogNewfile = 65535; // lines
inline const QString defaultLinlogDataformat = QStringLiteral("Dec");
} // namespace Log

namespace QuickRun {
inline const QString group = QStringLiteral("QuickRun");
inline const QString eepromReadOutputFormat = QStringLiteral("EEPROM-read-output-format");
inline const QString defaultEepromReadOutputFormat = QStringLiteral(
    "{field1%%\"%id%\":%value,10%,%%field2%%\"%id%\":%value,10%,%%field3%%\"%id%\":%value,10%%%}");
} // namespace QuickRun

namespace Window {
inline const QString group = QStringLiteral("Window");
inline const QString size = QStringLiteral("size");
inline const QString pos = QStringLiteral("pos");
constexpr int defaultWidth = 650;
constexpr int defaultHeight = 740;
constexpr int defaultX = 200;
constexpr int defaultY = 10;
} // namespace Window

namespace Directory {
inline const QString group = QStringLiteral("Directory");
inline const QString pluginSubDir = QStringLiteral("PluginSubDir");
inline const QString defaultPluginSubDir = QStringLiteral("plugins/");
} // namespace Directory

namespace Paths {
inline const QString group = QStringLiteral("Paths");
inline const QString lastFilepath = QStringLiteral("LastFilepath");
} // namespace Paths

} // namespace SettingsKeys

#endif // SETTINGS_KEYS_H
