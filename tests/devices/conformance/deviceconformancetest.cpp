/*
 * Runs the conformance checks for one device plug-in file against a PluginExpectation.
 * initTestCase loads the shared library once and keeps both its root QObject and its IDevice
 * interface; every later test uses these, and the device reads `options` through a pointer, so
 * changing that member changes what the plug-in sees. load() performs a manual load for one
 * alternator and configuration and requires the finished signal, and most description tests run it
 * first. EEPROM descriptions are checked by reading them into a model_eeprom_root and measuring
 * their bit layout through EepromLayout. LIN descriptions are checked by reading their frames in
 * both directions.
 */
#include "deviceconformancetest.h"

#include "eepromlayout.h"
#include "logcapture.h"
#include "signalrecorder.h"

#include <eeprom/model_eeprom_root.h>
#include <host/session/eepromdescription.h>
#include <lin/model_lin_root.h>
#include <templates/item_roles.h>

#include <QDir>
#include <QDomDocument>
#include <QJsonArray>
#include <QMetaMethod>
#include <QtTest>

namespace {

// Every signal the plug-in must declare, as declaration() prints them, with parameter names
// included; the declared set must match this list exactly.
const QStringList kSignals{
    "eepromProgressChanged(int min, int max, int cur)", "eepromEntryFailed()",
    "eepromWaitTimeElapsed()", "eepromLowVoltage()",
    "eepromVerificationFailed(ushort address)", "sendError(QString errorStr)",
    "sig_progress_Preloading_start()", "sig_progress_Preloading_finished()",
    "sig_PluginLoad_failed()", "sig_PluginLoad_ProfilRequired()",
    "sig_PluginLoad_ChannelRequired()", "sig_PluginLoad_finished()"};

// "name(type name, ...)" of a method.
QString declaration(const QMetaMethod &method)
{
    QStringList parameters;
    for (int i = 0; i < method.parameterCount(); ++i) {
        // Parameter names are part of the text, so renaming a parameter of a signal breaks the
        // comparison.
        parameters << QString::fromLatin1(method.parameterTypes().at(i) + ' '
                                          + method.parameterNames().at(i));
    }
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(method.name()), parameters.join(", "));
}

QStringList methodsOfType(const QMetaObject *meta, QMetaMethod::MethodType type)
{
    QStringList methods;
    // Starting at QObject's method count skips the methods inherited from QObject itself, which
    // come first in the meta-object.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == type)
            methods << declaration(meta->method(i));
    }
    return methods;
}

// "name id size" of every frame of one direction. The frames and their fields
// belong to whoever had them read, here this function.
QStringList framesOf(const QDomElement &root, int which)
{
    QList<LIN_FRAME_t *> frames;
    {
        // Direction 0 gives the RX frames and 1 the TX frames, as linDescriptions uses them; the
        // model only needs to live while it reads.
        model_lin_root model({"Frame"}, {"{{273}}"}, {""}, {""}, which);
        model.readDOM(root, which);
        // get_frame returns null past the last frame, which ends the loop.
        for (int row = 0; model.get_frame(row); ++row)
            frames << model.get_frame(row);
    }
    QStringList texts;
    for (LIN_FRAME_t *frame : frames) {
        texts << QStringLiteral("%1 0x%2 %3").arg(QString::fromStdString(frame->name))
                     .arg(frame->id, 2, 16, QLatin1Char('0')).arg(frame->size);
        // Each field container's second part holds pointers owned by this function, deleted here
        // together with the frame.
        for (const auto &byteFields : frame->fields)
            qDeleteAll(byteFields.second);
        delete frame;
    }
    // Sorting makes the file's frame order irrelevant; linDescriptions relies on TX1 < TX2 < TX3
    // so that its hand-built list is already sorted.
    texts.sort();
    return texts;
}

QString frameText(const QString &name, int id, int size)
{
    // Same form as framesOf, e.g. ("RX", 10, 4) gives "RX 0x0a 4" with two lowercase hex digits.
    return QStringLiteral("%1 0x%2 %3").arg(name).arg(id, 2, 16, QLatin1Char('0')).arg(size);
}

} // namespace

DeviceConformanceTest::DeviceConformanceTest(const PluginExpectation &expected)
    : expected(expected)
{
}

void DeviceConformanceTest::initTestCase()
{
    // As the programs do: the plug-ins find their own files through this path.
    QCoreApplication::addLibraryPath(QStringLiteral(VOLTARIS_PLUGIN_DIR));
    loader.setFileName(QStringLiteral(VOLTARIS_PLUGIN_DIR "/lib%1.so").arg(expected.file));
    // Creates, or returns, the library's single root object; null on failure, with the reason in
    // errorString().
    plugin = loader.instance();
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    device = qobject_cast<IDevice *>(plugin);
    QVERIFY(device);
    // A pointer to this test's own options, so makerAccessDescription can switch access on and off
    // between calls.
    device->options = &options;
}

QString DeviceConformanceTest::resourceStem() const
{
    // Every resource file name of the plug-in is built from this stem, the device name followed by
    // its one step.
    return expected.devname + expected.step;
}

void DeviceConformanceTest::load(int alternatorNumber, const QString &configuration)
{
    // Created before the load so it sees every signal the load emits; the last of them must be the
    // finished signal.
    SignalRecorder recorder(plugin);
    device->load_manually({{"version", "0"},
                           {"Alternator number", QString::number(alternatorNumber)},
                           {"LIN configuration", configuration}});
    QCOMPARE(recorder.names.last(), QStringLiteral("sig_PluginLoad_finished"));
}

void DeviceConformanceTest::metadata()
{
    const QJsonObject metadata = loader.metaData();
    QCOMPARE(metadata.value("IID").toString(), QStringLiteral("org.orv.plugins.devices.1"));
    QCOMPARE(metadata.value("className").toString(), expected.className);
    const QJsonObject own = metadata.value("MetaData").toObject();
    // QJsonObject returns its keys sorted, so this list must stay in alphabetical order and allows
    // no extra or missing key.
    QCOMPARE(own.keys(), (QStringList{"dependencies", "description", "devname", "longname",
                                      "name", "type", "version"}));
    QCOMPARE(own.value("type").toString(), QStringLiteral("device"));
    QCOMPARE(own.value("name").toString(), expected.name);
    QCOMPARE(own.value("longname").toString(), expected.longname);
    QCOMPARE(own.value("version").toString(), QStringLiteral("1.1"));
    QCOMPARE(own.value("description").toString(), expected.description);
    QCOMPARE(own.value("devname").toString(), expected.devname);
    QVERIFY(own.value("dependencies").isArray());
    QVERIFY(own.value("dependencies").toArray().isEmpty());
}

void DeviceConformanceTest::casts()
{
    void *interfacePart = static_cast<void *>(device);
    // Under multiple inheritance the interface part may sit at a different address than the
    // QObject, so the interface names must yield exactly the IDevice pointer.
    QCOMPARE(plugin->qt_metacast("IDevice"), interfacePart);
    QCOMPARE(plugin->qt_metacast("org.orv.plugins.devices.1"), interfacePart);
    QCOMPARE(plugin->qt_metacast(qPrintable(expected.className)), static_cast<void *>(plugin));
    // The plug-in must not also pose as a communication profile.
    QCOMPARE(plugin->qt_metacast("ICommunication"), nullptr);
    QCOMPARE(QString::fromLatin1(plugin->metaObject()->className()), expected.className);
    QCOMPARE(device->qobject, plugin);
    // A second instance() call has to return the same object, not create another.
    QCOMPARE(loader.instance(), plugin);   // one object per file
}

void DeviceConformanceTest::twelveSignalsAndNoSlots()
{
    // Both lists are sorted, so only the set of signals matters, not their declaration order.
    QStringList declared = methodsOfType(plugin->metaObject(), QMetaMethod::Signal);
    QStringList wanted = kSignals;
    declared.sort();
    wanted.sort();
    QCOMPARE(declared, wanted);
    QCOMPARE(methodsOfType(plugin->metaObject(), QMetaMethod::Slot), QStringList());
}

void DeviceConformanceTest::constants()
{
    QCOMPARE(device->device_name, expected.name);
    QCOMPARE(device->name, expected.name);
    QCOMPARE(device->longname, expected.longname);
    QCOMPARE(device->version, QStringLiteral("1.1"));
    QCOMPARE(device->description, expected.description);
    QCOMPARE(device->devname, expected.devname);
    // Only the first step slot may be used, and the count has to say so.
    QCOMPARE(device->devstep[0], expected.step);
    QVERIFY(device->devstep[1].isEmpty());
    QCOMPARE(int(device->devstep_count), 1);
    QCOMPARE(int(device->alternator_count), expected.ids.size());
    QCOMPARE(int(device->linconfig_count), expected.configurations.size());
}

// The identifiers of each alternator's frames, as a manual load reports them.
void DeviceConformanceTest::frameIdentifiers()
{
    for (int alternator = 1; alternator <= expected.ids.size(); ++alternator) {
        // A fresh capture for each alternator, so the last line comes from this alternator's load
        // only; the identifiers are printed in decimal, RX first.
        LogCapture log;
        load(alternator, expected.configurations.first());
        const QVector<int> &ids = expected.ids.at(alternator - 1);
        QCOMPARE(log.lines().last(), QStringLiteral("debug: Using RX Id: %1 , TX Id: %2")
                                         .arg(ids.at(0)).arg(ids.at(1)));
    }
}

void DeviceConformanceTest::settingsMap()
{
    const QMap<QString, QStringList> map = device->get_device_map_settings();
    // QMap returns its keys sorted; the alternator choices are always "1" and "2", whatever the
    // expectation lists.
    QCOMPARE(map.keys(), (QStringList{"Alternator number", "LIN configuration"}));
    QCOMPARE(map.value("Alternator number"), (QStringList{"1", "2"}));
    QCOMPARE(map.value("LIN configuration"), expected.configurations);
}

void DeviceConformanceTest::checksumModel()
{
    LIN_FRAME_t frame;
    frame.id = 0x4A;
    frame.size = 3;
    frame.data[0] = 0x55;
    frame.data[1] = 0x93;
    frame.data[2] = 0xE5;
    // Classic form: 0x55 + 0x93 + 0xE5 = 0x1CD, carry folded gives 0xCE, inverted 0x31; 0xE6 is
    // the same fold with the identifier byte 0x4A added first.
    QCOMPARE(int(device->calculateChecksum(frame)), expected.enhancedChecksum ? 0xE6 : 0x31);
}

void DeviceConformanceTest::ownResourcesOnly()
{
    // The resource folder must hold exactly these files, nothing more and nothing less.
    QStringList files{"EEPROM_" + resourceStem() + ".xml",
                      "EEPROM_" + resourceStem() + "_orvaccess.xml",
                      "TEST_INTERFACE_" + resourceStem() + ".xml"};
    // LIN files exist only for chips with frame identifiers, one per alternator and configuration,
    // e.g. alternator 2 with configuration A gives LIN_<stem>_Reg2_A.xml.
    for (int alternator = 1; !expected.frameIds.isEmpty() && alternator <= 2; ++alternator) {
        for (const QString &configuration : expected.configurations)
            files << QStringLiteral("LIN_%1_Reg%2_%3.xml").arg(resourceStem()).arg(alternator).arg(configuration);
    }
    files.sort();
    QCOMPARE(QDir(QStringLiteral(":/XML")).entryList(QDir::Files, QDir::Name), files);
}

void DeviceConformanceTest::eepromDescription()
{
    load(1, expected.configurations.first());
    // Created after the load, so only signals emitted by reading the mapping are counted, and
    // there must be none.
    SignalRecorder recorder(plugin);
    const QDomElement root = device->read_EEPROM_mapping();
    QCOMPARE(root.tagName(), expected.eepromRoot);
    QVERIFY(recorder.names.isEmpty());

    model_eeprom_root model(EepromLayout::headers(), EepromLayout::groupTemplate(),
                            EepromLayout::rowTemplate(), EepromLayout::fieldTemplate());
    QVERIFY(EepromDescription::read(model, root));
    QCOMPARE(model.get_group_count(), 1);
    QCOMPARE(model.item(0, 0)->text(), QStringLiteral("OPTION"));
    QCOMPARE(model.get_row_count(0), expected.rows.size());
    for (const ExpectedRow &row : expected.rows) {
        const ExpectedField &last = row.fields.last();
        // Row size in bytes rounds the last field's end up, e.g. position 12 and size 4 give (16 +
        // 7) / 8 = 2; this relies on the last expected field ending highest.
        QCOMPARE(model.get_row_size(0, uchar(row.address)), (last.position + last.size + 7) / 8);
        // Compares the layout found by probing bits with the expected names, positions, sizes and
        // cached flags.
        QCOMPARE(EepromLayout::measureRow(model, row.address), EepromLayout::describe(row.fields));
    }
}

// The fields that loading reads back from the chip carry their value texts.
void DeviceConformanceTest::eepromDecodings()
{
    load(1, expected.configurations.first());
    model_eeprom_root model(EepromLayout::headers(), EepromLayout::groupTemplate(),
                            EepromLayout::rowTemplate(), EepromLayout::fieldTemplate());
    QVERIFY(EepromDescription::read(model, device->read_EEPROM_mapping()));
    for (const ExpectedDecodings &field : expected.decodings) {
        // Column 2 is the decoded column; it must carry every value text of the field.
        const QStandardItem *decoded = EepromLayout::fieldItem(model, field.field, 2);
        QVERIFY2(decoded, qPrintable(field.field));
        QStringList texts;
        for (int value = 0; value < field.texts.size(); ++value)
            texts << QStringLiteral("0x%1 - %2").arg(value, 0, 16).arg(field.texts.at(value));
        QCOMPARE(decoded->data(DecodingTextsRole).toStringList(), texts);
        // The value column's tooltip is checked only when the expectation names a description.
        if (!field.description.isEmpty())
            QCOMPARE(EepromLayout::fieldItem(model, field.field, 1)->toolTip(), field.description);
    }
}

void DeviceConformanceTest::makerAccessDescription()
{
    // Set before the load so that both loading and reading see maker access.
    options.orvAccess = 1;
    load(1, expected.configurations.first());
    SignalRecorder recorder(plugin);
    LogCapture log;
    const QDomElement root = device->read_EEPROM_mapping();
    // Reset before any check, so a failing comparison cannot leave maker access on for later
    // tests.
    options.orvAccess = 0;

    QCOMPARE(log.lines().first(), "debug: Reading following EEPROM memory map file:  \":/XML/EEPROM_"
                                      + resourceStem() + "_orvaccess.xml\"");
    // A null root must come exactly when an error is expected, and that error must then be the
    // only sendError text.
    QCOMPARE(root.isNull(), !expected.makerAccessError.isEmpty());
    QCOMPARE(recorder.errors, expected.makerAccessError.isEmpty()
                                  ? QStringList() : QStringList{expected.makerAccessError});
    if (root.isNull())
        return;
    // Empty headers and templates are enough here, since only group and byte counts are checked.
    model_eeprom_root model({}, {}, {}, {});
    QVERIFY(EepromDescription::read(model, root));
    QVERIFY(model.get_group_count() > 0);
    QVERIFY(model.get_byte_count() > 0);
}

void DeviceConformanceTest::linDescriptions_data()
{
    QTest::addColumn<int>("alternator");
    QTest::addColumn<QString>("configuration");
    // One row per alternator and configuration, named e.g. "alternator 1, A".
    for (int alternator = 1; alternator <= 2; ++alternator) {
        for (const QString &configuration : expected.configurations) {
            QTest::addRow("alternator %d, %s", alternator, qPrintable(configuration))
                << alternator << configuration;
        }
    }
}

void DeviceConformanceTest::linDescriptions()
{
    QFETCH(int, alternator);
    QFETCH(QString, configuration);

    load(alternator, configuration);
    SignalRecorder recorder(plugin);
    LogCapture log;
    const QDomElement root = device->read_LIN_mapping();
    // The first log line names the file chosen for this alternator and configuration.
    QCOMPARE(log.lines().first(), QStringLiteral("debug: Reading following frame description file:  "
                                                 "\":/XML/LIN_%1_Reg%2_%3.xml\"")
                                      .arg(resourceStem()).arg(alternator).arg(configuration));
    QVERIFY(recorder.names.isEmpty());
    // Chips without frame identifiers have no LIN file, and reading the mapping gives a null root.
    if (expected.frameIds.isEmpty()) {
        QVERIFY(root.isNull());
        return;
    }
    QCOMPARE(root.tagName(), QStringLiteral("LinFrameDescription"));
    QCOMPARE(root.attribute("version"), QStringLiteral("1.0"));
    QCOMPARE(root.attribute("linsetting"), QStringLiteral("%1, Alternator %2, VDA-%3")
                                               .arg(expected.step).arg(alternator).arg(configuration));
    // Identifiers per alternator in the order RX, TX1, TX2, TX3; the RX frame has 4 bytes, TX2 2
    // and TX3 4.
    const QVector<int> &ids = expected.frameIds.at(alternator - 1);
    QCOMPARE(framesOf(root, 0), QStringList{frameText("RX", ids.at(0), 4)});
    QStringList txFrames{frameText("TX2", ids.at(2), 2), frameText("TX3", ids.at(3), 4)};
    // TX1 exists only in configuration A; prepending keeps the list in the sorted order that
    // framesOf returns.
    if (configuration == QLatin1String("A"))
        txFrames.prepend(frameText("TX1", ids.at(1), 2));
    QCOMPARE(framesOf(root, 1), txFrames);
}

void DeviceConformanceTest::testInterfaceDescription()
{
    QFile file(":/XML/TEST_INTERFACE_" + resourceStem() + ".xml");
    QDomDocument document;
    QString error;
    // The test interface file only has to parse as XML; a missing or malformed file fails with the
    // parser's error text.
    QVERIFY2(document.setContent(&file, &error), qPrintable(error));
}
