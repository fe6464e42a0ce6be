/*
 * Checks DeviceSettings against a fixed table of offered values for two settings. manualLoadingMap
 * expects the version, the alternator number, the LIN configuration and the checksum taken from
 * the start options. mismatches expects one message per setting whose requested value is not
 * offered. It expects none when the LIN configuration is left empty, and puts the alternator
 * message ahead of the configuration message.
 */
#include "testregistry.h"
#include "host/session/devicesettings.h"
#include "interfaces/startoptions.h"

#include <QtTest>

namespace {

// Offered values per setting name; QMap iterates its keys sorted, so Alternator number comes
// before LIN configuration.
const QMap<QString, QStringList> offered{
    {QStringLiteral("Alternator number"), {QStringLiteral("1"), QStringLiteral("2")}},
    {QStringLiteral("LIN configuration"), {QStringLiteral("A"), QStringLiteral("B")}},
};

} // namespace

class TestDeviceSettings : public QObject
{
    Q_OBJECT

private slots:
    void manualLoadingMap();
    void mismatches_data();
    void mismatches();
};

void TestDeviceSettings::manualLoadingMap()
{
    StartOptions options;
    options.linVersion = QStringLiteral("2.1");
    // Only linVersion is set, so the other values come from default StartOptions: alternator "1"
    // and an empty configuration. The linVersion lands under Checksum.
    const QMap<QString, QString> expected{
        {QStringLiteral("version"), QStringLiteral("3")},
        {QStringLiteral("Alternator number"), QStringLiteral("1")},
        {QStringLiteral("LIN configuration"), QString()},
        {QStringLiteral("Checksum"), QStringLiteral("2.1")},
    };
    QCOMPARE(DeviceSettings::manualLoading(3, options), expected);
}

void TestDeviceSettings::mismatches_data()
{
    QTest::addColumn<int>("alternator");
    QTest::addColumn<QString>("linConfig");
    QTest::addColumn<QStringList>("expected");

    const QString alternatorLine = QStringLiteral(
        "KVR2730 has no Alternator number \"%1\" (choose one of: 1, 2)");
    const QString configLine = QStringLiteral(
        "KVR2730 has no LIN configuration \"%1\" (choose one of: A, B)");
    QTest::newRow("offered values fit") << 2 << "B" << QStringList();
    // An empty configuration counts as omitted and yields no message.
    QTest::newRow("omitted configuration fits") << 1 << "" << QStringList();
    QTest::newRow("alternator 3") << 3 << "A" << QStringList{alternatorLine.arg(3)};
    // Zero and negative numbers are refused like any value missing from the offered list, and the
    // message quotes the value as given.
    QTest::newRow("alternator 0 (number too large)") << 0 << "" << QStringList{alternatorLine.arg(0)};
    QTest::newRow("negative alternator") << -1 << "" << QStringList{alternatorLine.arg(-1)};
    QTest::newRow("configuration C") << 1 << "C" << QStringList{configLine.arg("C")};
    // When both values are wrong there are two lines, the alternator line first.
    QTest::newRow("both wrong") << 9 << "VDAA" << QStringList{alternatorLine.arg(9), configLine.arg("VDAA")};
}

void TestDeviceSettings::mismatches()
{
    QFETCH(int, alternator);
    QFETCH(QString, linConfig);
    QFETCH(QStringList, expected);

    StartOptions options;
    options.alternatorNumber = alternator;
    options.linConfig = linConfig;
    QCOMPARE(DeviceSettings::mismatches(QStringLiteral("KVR2730"), offered, options), expected);
}

VOLTARIS_TEST_GUILESS_MAIN("devicesettings", TestDeviceSettings)
#include "tst_devicesettings.moc"
