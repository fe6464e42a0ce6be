/*
 * Checks parseStartOptions against argument lists by comparing every field of the returned
 * StartOptions with the defaults plus the changes each row expects. fieldsOf flattens the record
 * into a map, and defaultsWith overlays a row's changes onto a default-constructed record. A row
 * therefore names only the fields it alters, and any unexpected change elsewhere fails the
 * comparison. The rows pin down exact whole-argument matching, last-one-wins for repeated options,
 * and rejection of values that do not fit an option's pattern. They also show that the first
 * element, the program path, is examined like any other argument.
 */
#include "testregistry.h"
#include "host/startoptionsparser.h"

#include <QtTest>

#include <memory>

using Fields = QVariantMap;
// Registers the map alias so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Fields)

// Every field of the record, so one comparison covers the whole record.
static Fields fieldsOf(const StartOptions &o)
{
    return {
        {"offline", o.offline}, {"orvAccess", o.orvAccess},
        {"quickRunEeprom", o.quickRunEeprom}, {"quickRunLin", o.quickRunLin},
        {"logMode", o.logMode}, {"commProfile", o.commProfile}, {"commChannel", o.commChannel},
        {"alternatorNumber", o.alternatorNumber}, {"linConfig", o.linConfig},
        {"device", o.device}, {"deviceStep", o.deviceStep}, {"linVersion", o.linVersion},
        {"getDeviceNames", o.getDeviceNames}, {"getDeviceSteps", o.getDeviceSteps},
        {"getCommProfiles", o.getCommProfiles}, {"getCommChannels", o.getCommChannels},
        {"testInterfacePage", o.testInterfacePage}, {"eepromVerify", o.eepromVerify},
        {"linSequence", o.linSequence}, {"file", o.file},
    };
}

static Fields defaultsWith(const Fields &changes)
{
    // Starts from a default-constructed record so defaults are never restated. Q_ASSERT catches a
    // misspelled key in debug builds; in other builds such a key would add an extra entry and fail
    // the comparison.
    Fields fields = fieldsOf(StartOptions());
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        Q_ASSERT(fields.contains(it.key()));
        fields[it.key()] = it.value();
    }
    return fields;
}

class TestStartOptions : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestStartOptions::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Fields>("changes");
    // A quint8 1, the value rows expect for each flag that was given.
    const quint8 set = 1;
    const QString program = QStringLiteral("/usr/bin/voltaris-cli");

    QTest::newRow("program path only") << QStringList{program} << Fields{};
    QTest::newRow("every flag")
        << QStringList{program, "--offline", "--quickrun-eeprom", "--quickrun-lin", "--get-device-names",
                       "--get-device-steps", "--get-comm-channels", "--get-comm-profiles", "--eeprom-verify"}
        << Fields{{"offline", set}, {"quickRunEeprom", set}, {"quickRunLin", set}, {"getDeviceNames", set},
                  {"getDeviceSteps", set}, {"getCommChannels", set}, {"getCommProfiles", set},
                  {"eepromVerify", set}};
    // Each argument differs from a flag by a value, a prefix, letter case or a trailing blank, and
    // none of them sets anything.
    QTest::newRow("flags need the whole argument")
        << QStringList{program, "--offline=1", "x--offline", "--Offline", "--eeprom-verify "} << Fields{};
    QTest::newRow("unknown option ignored") << QStringList{program, "--verbose", "-h"} << Fields{};

    QTest::newRow("--log") << QStringList{program, "--log"} << Fields{{"logMode", FileAndConsole}};
    QTest::newRow("--log-console") << QStringList{program, "--log-console"} << Fields{{"logMode", Console}};
    QTest::newRow("--log-file") << QStringList{program, "--log-file"} << Fields{{"logMode", File}};
    // The three log options write the same logMode, so the last one given wins.
    QTest::newRow("log: last wins (console)")
        << QStringList{program, "--log", "--log-console"} << Fields{{"logMode", Console}};
    QTest::newRow("log: last wins (file and console)")
        << QStringList{program, "--log-console", "--log"} << Fields{{"logMode", FileAndConsole}};
    QTest::newRow("log: near misses") << QStringList{program, "--logfile", "--log-"} << Fields{};

    QTest::newRow("device") << QStringList{program, "--device=KVR2730"} << Fields{{"device", "KVR2730"}};
    QTest::newRow("device with hyphen")
        << QStringList{program, "--device=KVR2745-2"} << Fields{{"device", "KVR2745-2"}};
    QTest::newRow("device: last wins")
        << QStringList{program, "--device=KVR2730", "--device=KVR2760"} << Fields{{"device", "KVR2760"}};
    // An invalid value is ignored rather than clearing the field, so the earlier valid value
    // remains.
    QTest::newRow("device: bad value keeps the earlier one")
        << QStringList{program, "--device=KVR2730", "--device=kvr2760"} << Fields{{"device", "KVR2730"}};
    // Rejected values: a single character, lower case, trailing text after a blank, and an empty
    // value.
    QTest::newRow("device: too short, lower case, trailing text")
        << QStringList{program, "--device=K", "--device=kvr2730", "--device=KVR2730 x", "--device="} << Fields{};
    QTest::newRow("device: only at the start")
        << QStringList{program, "x--device=KVR2730", " --device=KVR2730"} << Fields{};

    QTest::newRow("device step") << QStringList{program, "--device-step=A11"} << Fields{{"deviceStep", "A11"}};
    QTest::newRow("device step: lower case, too long, too short")
        << QStringList{program, "--device-step=a11", "--device-step=A111", "--device-step=A1"} << Fields{};

    QTest::newRow("lin version") << QStringList{program, "--lin-version=2.1"} << Fields{{"linVersion", "2.1"}};
    QTest::newRow("lin version: not three characters")
        << QStringList{program, "--lin-version=1.23", "--lin-version=12"} << Fields{};

    QTest::newRow("lin config") << QStringList{program, "--lin-config=VDAA"} << Fields{{"linConfig", "VDAA"}};
    QTest::newRow("lin config: lower case") << QStringList{program, "--lin-config=vdaa"} << Fields{};

    QTest::newRow("alternator") << QStringList{program, "--alternator-num=2"} << Fields{{"alternatorNumber", 2}};
    // A number beyond 32 bits gives 0. In the next row, 4294967295 reads back as -1.
    QTest::newRow("alternator: beyond 32 bits gives 0")
        << QStringList{program, "--alternator-num=99999999999"} << Fields{{"alternatorNumber", 0}};
    QTest::newRow("alternator: largest unsigned kept bit for bit")
        << QStringList{program, "--alternator-num=4294967295"} << Fields{{"alternatorNumber", -1}};
    QTest::newRow("alternator: sign, letters, empty")
        << QStringList{program, "--alternator-num=-1", "--alternator-num=2a", "--alternator-num="} << Fields{};

    QTest::newRow("comm profile")
        << QStringList{program, "--comm-profile=USB-LIN-C"} << Fields{{"commProfile", "USB-LIN-C"}};
    QTest::newRow("comm profile: too short, blank")
        << QStringList{program, "--comm-profile=U", "--comm-profile=USB LIN"} << Fields{};
    QTest::newRow("comm channel keeps blanks")
        << QStringList{program, "--comm-channel=Teskar Board A"} << Fields{{"commChannel", "Teskar Board A"}};
    QTest::newRow("comm channel: dot not allowed")
        << QStringList{program, "--comm-channel=FT1.2"} << Fields{};

    // The two characters backslash and n in the argument become a single line-break character in
    // the field.
    QTest::newRow("lin sequence: backslash-n becomes a line break")
        << QStringList{program, "--lin-sequence=3C01\\n3D00"} << Fields{{"linSequence", "3C01\n3D00"}};
    QTest::newRow("lin sequence: too short, bad character")
        << QStringList{program, "--lin-sequence=3C0", "--lin-sequence=3C01 3D00"} << Fields{};

    QTest::newRow("file: any path")
        << QStringList{program, "--file=C:\\my-dump.csv"} << Fields{{"file", "C:\\my-dump.csv"}};
    // Blanks are allowed in a file path, and the second, single-character path replaces the first.
    QTest::newRow("file: blanks and short names")
        << QStringList{program, "--file=/tmp/nvm dump (1).csv", "--file=a"} << Fields{{"file", "a"}};
    QTest::newRow("file: only at the start")
        << QStringList{program, "x--file=C:\\data\\dump.csv"} << Fields{};
    QTest::newRow("file: empty value keeps the earlier one")
        << QStringList{program, "--file=dump.csv", "--file="} << Fields{{"file", "dump.csv"}};
    // Without a separate program path, the first element is parsed as an option too.
    QTest::newRow("program path is examined too")
        << QStringList{"--file=/tmp/dump.csv"} << Fields{{"file", "/tmp/dump.csv"}};
    // Options are matched only at the start of an argument, so one inside a path is ignored.
    QTest::newRow("program path holding an option further in")
        << QStringList{"/opt/--device=KVR2730/voltaris-cli"} << Fields{};

    // Five hundred unknown options before a valid one check that the length of the list does not
    // change the result.
    QStringList many{program};
    for (int i = 0; i < 500; ++i)
        many << QStringLiteral("--unknown-%1").arg(i);
    many << "--device=KVR2760";
    QTest::newRow("several hundred arguments") << many << Fields{{"device", "KVR2760"}};
}

void TestStartOptions::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Fields, changes);

    // The test owns the returned record; unique_ptr deletes it on every exit, including an early
    // return from a failed QCOMPARE.
    const std::unique_ptr<StartOptions> options(parseStartOptions(arguments));
    QVERIFY(options);
    QCOMPARE(fieldsOf(*options), defaultsWith(changes));
}

VOLTARIS_TEST_APPLESS_MAIN("startoptions", TestStartOptions)
#include "tst_startoptions.moc"
