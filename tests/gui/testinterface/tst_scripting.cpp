// The page's scripting operations: its slots as the meta-object system offers
// them, row paths, reading and writing registers and fields by name, and the
// interface, baud rate and description choices.

#include "testregistry.h"
#include "logcapture.h"
#include "testinterfacefixtures.h"
#include "testinterfacepage.h"
#include "testinterfacetrees.h"

#include "testinterface/qttestinterfacetreeview.h"

#include <QComboBox>
#include <QMetaMethod>
#include <QSpinBox>
#include <QtTest>

// init builds a new page with bench.xml for each test function, and tree_ is fetched again from
// that page.
class TestScripting : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        page_.reset(new QtTestInterfaceWidget);
        QVERIFY(page_->openTestinterface(fixturePath(QStringLiteral("bench.xml"))));
        // tree_ must be taken from the page just built, because the previous page is gone after
        // reset.
        tree_ = pageTree(page_.get());
    }

    // Scripts find the slots by name and parameter names, in this order.
    void slotsOfThePage()
    {
        const QStringList expected{
            "public on_toolButton_Open_clicked()", "public on_toolButton_Clear_clicked()",
            "public on_pushButton_SelAll_clicked()", "public on_pushButton_ClearSel_clicked()",
            "public on_pushButton_Read_clicked()", "public on_pushButton_Write_clicked()",
            "public on_comboBox_Interface_currentIndexChanged(index)", "public QString readRegisterValue(reg_name)",
            "public bool setFieldValue(field_path,value)", "public bool setFieldValueDecoded(field_path,decoding)",
            "public bool openTestinterface(filename)", "public bool readSPIBatchFile(filename)",
            "public bool setInterface(ifc)", "public bool setBaudrate(baudrate)",
            "public bool saveRegisterValues(filename)", "public bool loadRegisterValues(filename)",
            "public bool writeRegister(register_name)", "public bool writeSubRegister(register_name,subreg_name)",
            "private on_toolButton_addSelectedWr_clicked()", "private on_toolButton_addSelectedRd_clicked()",
            "private on_toolButton_clearBatch_clicked()", "private on_toolButton_clearItem_clicked()",
            "private on_toolButton_addDelay_clicked()", "private on_toolButton_sendBatch_clicked()",
            "private on_toolButton_openBatch_clicked()", "private on_toolButton_saveBatch_clicked()",
            "private on_toolButton_selectLogfile_clicked()", "private on_pushButton_clearInput_clicked()",
            "private on_toolButton_saveContent_clicked()"};
        const QMetaObject *meta = page_->metaObject();
        QStringList found;
        // methodOffset skips the methods inherited from base classes, so only the page's own slots
        // and invokables are listed, in declaration order.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            QString type = QString::fromLatin1(method.typeName());
            // A void return prints as nothing, giving "public name(args)". Other return types are
            // followed by a space, as in "public QString readRegisterValue(reg_name)".
            type = type == QLatin1String("void") ? QString() : type + QLatin1Char(' ');
            found << QStringLiteral("%1 %2%3(%4)")
                         .arg(method.access() == QMetaMethod::Public ? "public" : "private", type,
                              QString::fromLatin1(method.name()),
                              QString::fromLatin1(method.parameterNames().join(',')));
        }
        QCOMPARE(found, expected);

        QString text;
        // The call goes through the meta-object by name, as a script's would, and must find the
        // method and return its text.
        QVERIFY(QMetaObject::invokeMethod(page_.get(), "readRegisterValue", Q_RETURN_ARG(QString, text),
                                          Q_ARG(QString, QStringLiteral("R1"))));
        QCOMPARE(text, QStringLiteral("R1=0x0000{ F=0x0; }"));
    }

    // Paths name rows by their texts, empty components dropped; only a
    // writable field takes a value.
    void rowPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("taken");
        // Names are compared exactly, so "r1" finds no register. A subregister component needs its
        // full row text with the subaddress.
        QTest::newRow("register and field") << "R1:F" << true;
        QTest::newRow("empty middle component") << "R1::F" << true;
        QTest::newRow("leading separator") << ":R1:F" << true;
        QTest::newRow("other case") << "r1:F" << false;
        QTest::newRow("unknown middle component") << "R1:X:F" << false;
        QTest::newRow("empty path") << "" << false;
        // The path must end at a writable field. Register and subregister rows refuse the value
        // even though they exist.
        QTest::newRow("register row") << "R1" << false;
        QTest::newRow("field of a subregister") << "SUBS:0x0 - CTRL:MODE" << true;
        QTest::newRow("subregister row") << "SUBS:0x0 - CTRL" << false;
        QTest::newRow("read-only field") << "SUBS:0x0 - CTRL:LOCK" << false;
        QTest::newRow("second field") << "REG3:TOP" << true;
    }

    void rowPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, taken);
        // 0 is in range and is also what the read-back returns, so a writable field reached by the
        // path always yields true.
        QCOMPARE(page_->setFieldValue(path, 0), taken);
    }

    // A value outside a 3-bit field is refused before anything changes; any
    // other value goes through the page's write and read, after which the
    // field holds 0.
    void setFieldValue_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("transferred");
        // 8 and -1 fall outside 0..7 and are refused before anything changes. 5 is written but
        // read back as 0, so the call reports false. 0 survives the read-back and gives true.
        QTest::newRow("8") << 8 << false << false;
        QTest::newRow("-1") << -1 << false << false;
        QTest::newRow("5") << 5 << false << true;
        QTest::newRow("0") << 0 << true << true;
    }

    void setFieldValue()
    {
        QFETCH(int, value);
        QFETCH(bool, result);
        QFETCH(bool, transferred);
        // R1 is given 3 and REG5 is checked, so a refused call can be told apart from one that
        // reset values or selection.
        rowAt(tree_, {"R1"})->setData(1, Qt::DisplayRole, 3);
        rowAt(tree_, {"REG5"})->setCheckState(0, Qt::Checked);
        const QStringList before = describeTree(tree_);
        QCOMPARE(page_->setFieldValue(QStringLiteral("R1:F"), value), result);
        if (!transferred) {
            QCOMPARE(describeTree(tree_), before);
            return;
        }
        // After the transfer the field holds 0 whatever was asked, because the read resets values.
        QCOMPARE(fieldValueOf(rowAt(tree_, {"R1", "F"})), 0);
        // The transfer leaves only the target register checked: R1 is selected and REG5 loses its
        // earlier mark.
        QCOMPARE(rowAt(tree_, {"R1"})->checkState(0), Qt::Checked);
        QCOMPARE(rowAt(tree_, {"REG5"})->checkState(0), Qt::Unchecked);
    }

    void setFieldValueDecoded_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("decoding");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("transferred");
        // "Mode A" picks the first entry and survives the read-back as 0. "Mode B" is written but
        // read back as 0. "0x3" names an entry that has only its number. Text found in two
        // entries, empty text and text in another case are all refused without change.
        QTest::newRow("first entry") << "SUBS:0x0 - CTRL:MODE" << "Mode A" << true << true;
        QTest::newRow("second entry") << "SUBS:0x0 - CTRL:MODE" << "Mode B" << false << true;
        QTest::newRow("entry without a text") << "SUBS:0x0 - CTRL:MODE" << "0x3" << false << true;
        QTest::newRow("in two entries") << "SUBS:0x0 - CTRL:MODE" << "Mode" << false << false;
        QTest::newRow("empty text") << "SUBS:0x0 - CTRL:MODE" << "" << false << false;
        QTest::newRow("in no entry") << "SUBS:0x0 - CTRL:MODE" << "mode a" << false << false;
        QTest::newRow("read-only field") << "SUBS:0x0 - CTRL:LOCK" << "0x0" << false << false;
        QTest::newRow("no such field") << "SUBS:0x0 - CTRL:NONE" << "Off" << false << false;
    }

    void setFieldValueDecoded()
    {
        QFETCH(QString, path);
        QFETCH(QString, decoding);
        QFETCH(bool, result);
        QFETCH(bool, transferred);
        rowAt(tree_, {"REG5"})->setCheckState(0, Qt::Checked);
        const QStringList before = describeTree(tree_);
        QCOMPARE(page_->setFieldValueDecoded(path, decoding), result);
        if (!transferred) {
            QCOMPARE(describeTree(tree_), before);
            return;
        }
        QCOMPARE(rowAt(tree_, {"SUBS", "0x0 - CTRL"})->checkState(0), Qt::Checked);
        // 0x0400 is SUBS's address 1 from bit 10, with subaddress 0 and all fields 0: the state
        // after the read-back.
        QCOMPARE(valueOf(rowAt(tree_, {"SUBS", "0x0 - CTRL"})), 0x0400);
        QCOMPARE(rowAt(tree_, {"REG5"})->checkState(0), Qt::Unchecked);
    }

    void readRegisterValue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("one field") << "R1" << "R1=0x0000{ F=0x0; }";
        QTest::newRow("two fields") << "REG3" << "REG3=0x0c00{ D=0x0;TOP=0x0 - Off; }";
        // Each subregister gets its own line as text=value{ fields }, and the fieldless "0x3" gets
        // an empty brace pair. Values print as four lowercase hex digits, and fields print one hex
        // digit per four bits (F=0x0, VALUE=0x00), followed by their value text when there is one.
        QTest::newRow("subregisters")
            << "SUBS"
            << "SUBS{\n0x0 - CTRL=0x0400{ MODE=0x0 - Mode A;LOCK=0x0; }\n0x2 - DATA=0x0600{ VALUE=0x00; }\n"
               "0x3=0x0700{  }\n }";
        QTest::newRow("no subregisters to read") << "EMPTY" << "EMPTY{\n }";
        // An unknown name returns an error text, not an empty string.
        QTest::newRow("unknown register") << "Q" << "Register Q not found.";
    }

    // Reading a register sets its values to 0 first (nothing is read from the chip).
    void readRegisterValue()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // These values are non-zero, but the expected texts show them reset: REG3 prints 0x0c00
        // (address bits only), and DATA prints 0x0600 with VALUE 0x00.
        rowAt(tree_, {"REG3"})->setData(1, Qt::DisplayRole, 0x0E05);
        rowAt(tree_, {"SUBS", "0x2 - DATA"})->setData(1, Qt::DisplayRole, 0x067F);
        QCOMPARE(page_->readRegisterValue(name), text);
    }

    // A field whose value has no text shows an empty one.
    void readRegisterValueWithoutText()
    {
        rowAt(tree_, {"R1", "F"})->setData(1, DecodingListRole, QStringList());
        // With an empty list, the field's value prints as empty text instead of its number.
        QCOMPARE(page_->readRegisterValue(QStringLiteral("R1")), QStringLiteral("R1=0x0000{ F=; }"));
    }

    // A write "succeeds" when the read that follows gives the value back, which
    // sets it to 0 plus its address bits.
    void writeRegister_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("result");
        // REG3 at 0x0C00 already equals the read-back (3 << 10 with fields 0), so the write is
        // confirmed. With 0x0C05, D = 5 is lost on the read and the call fails. SUBS is refused
        // because its values are held by subregisters.
        QTest::newRow("value read back") << "REG3" << 0x0C00 << true;
        QTest::newRow("value lost") << "REG3" << 0x0C05 << false;
        QTest::newRow("subregisters") << "SUBS" << 0 << false;
        QTest::newRow("unknown register") << "Q" << 0 << false;
    }

    void writeRegister()
    {
        QFETCH(QString, name);
        QFETCH(int, value);
        QFETCH(bool, result);
        // Q has no row, so the value is set only when the lookup finds one.
        if (QTreeWidgetItem *row = rowAt(tree_, {name}))
            row->setData(1, Qt::DisplayRole, value);
        QCOMPARE(page_->writeRegister(name), result);
    }

    void writeSubRegister_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subregister");
        QTest::addColumn<bool>("result");
        // The subregister must be named by its full row text; "DATA" alone or a field name is
        // refused. DATA at 0x0600 matches the reset read-back, while CTRL at 0x0401 loses its
        // field bit.
        QTest::newRow("value read back") << "SUBS" << "0x2 - DATA" << true;
        QTest::newRow("value lost") << "SUBS" << "0x0 - CTRL" << false;
        QTest::newRow("name without its subaddress") << "SUBS" << "DATA" << false;
        QTest::newRow("a field") << "REG3" << "D" << false;
        QTest::newRow("no subregisters") << "EMPTY" << "0x0" << false;
        QTest::newRow("unknown register") << "Q" << "0x2 - DATA" << false;
    }

    void writeSubRegister()
    {
        QFETCH(QString, name);
        QFETCH(QString, subregister);
        QFETCH(bool, result);
        rowAt(tree_, {"SUBS", "0x2 - DATA"})->setData(1, Qt::DisplayRole, 0x0600);
        rowAt(tree_, {"SUBS", "0x0 - CTRL"})->setData(1, Qt::DisplayRole, 0x0401);
        QCOMPARE(page_->writeSubRegister(name, subregister), result);
    }

    void setBaudrate_data()
    {
        QTest::addColumn<int>("interface");
        QTest::addColumn<int>("baudrate");
        QTest::addColumn<bool>("taken");
        // SPI (index 0) takes no baud rate. Index 4 accepts 300 to 38400 with no step check, so
        // 10417 passes. With no interface selected, 19200 is taken.
        QTest::newRow("SPI") << 0 << 19200 << false;
        QTest::newRow("lowest") << 4 << 300 << true;
        QTest::newRow("highest") << 4 << 38400 << true;
        QTest::newRow("below") << 4 << 299 << false;
        QTest::newRow("above") << 4 << 38401 << false;
        QTest::newRow("off the step") << 4 << 10417 << true;
        QTest::newRow("no interface") << -1 << 19200 << true;
    }

    void setBaudrate()
    {
        QFETCH(int, interface);
        QFETCH(int, baudrate);
        QFETCH(bool, taken);
        QVERIFY(page_->setInterfaceIndex(interface));
        QCOMPARE(page_->setBaudrate(baudrate), taken);
        // A refused rate leaves the spin box at 4800.
        QCOMPARE(pageWidget<QSpinBox>(page_.get(), "spinBox_BaudRate")->value(), taken ? baudrate : 4800);
    }

    // The debug line is written only when the entry changes.
    void setInterface()
    {
        auto *baudrate = pageWidget<QSpinBox>(page_.get(), "spinBox_BaudRate");
        LogCapture log;
        // Interface names match exactly, so lower-case "spi" is refused.
        QVERIFY(!page_->setInterface(QStringLiteral("spi")));
        // Choosing the entry that is already selected succeeds but changes nothing, so no debug
        // line is logged.
        QVERIFY(page_->setInterface(QStringLiteral("SPI")));
        QVERIFY(log.lines().isEmpty());
        QVERIFY(page_->setInterface(QStringLiteral("LIN (ZELT5, Europe 2)")));
        // This name is entry 3. Choosing it enables the baud-rate box and logs the new index
        // together with that entry's frame IDs.
        QCOMPARE(page_->interfaceIndex(), 3);
        QVERIFY(baudrate->isEnabled());
        QCOMPARE(log.lines(), QStringList{"debug: Current_Index = 3; FRAME ID RX: 0x6a; FRAME ID TX: 0xd6"});
        // Back on SPI, the baud-rate box is disabled again.
        QVERIFY(page_->setInterface(QStringLiteral("SPI")));
        QVERIFY(!baudrate->isEnabled());
    }

    void interfaceIndex()
    {
        auto *interfaces = pageWidget<QComboBox>(page_.get(), "comboBox_Interface");
        // Entries run from 0 to 9: index 10 is refused and the selection stays at 0.
        QVERIFY(!page_->setInterfaceIndex(10));
        QCOMPARE(page_->interfaceIndex(), 0);
        QVERIFY(page_->setInterfaceIndex(9));
        QCOMPARE(interfaces->currentText(), QStringLiteral("LIN (Heron, Other Versions)"));
        // With extra arguments the same index 9 comes back here.
        QCOMPARE(page_->interfaceIndex(1), 9);
        QCOMPARE(page_->interfaceIndex(1, 2), 9);
        // A negative index is accepted and leaves no entry selected, which is reported as -1.
        QVERIFY(page_->setInterfaceIndex(-3));
        QCOMPARE(page_->interfaceIndex(), -1);
    }

    void openTestinterface()
    {
        rowAt(tree_, {"REG3"})->setData(1, Qt::DisplayRole, 0x0C05);
        const QStringList before = describeTree(tree_);
        // An empty file name is refused. It clears the stored file name and keeps the rows and
        // values from before.
        QVERIFY(!page_->openTestinterface(QString()));
        QVERIFY(page_->testInterfaceFileName().isEmpty());
        QCOMPARE(describeTree(tree_), before);

        // A successful open sets a file name again, so the check below shows that a refused file
        // clears it.
        QVERIFY(page_->openTestinterface(fixturePath(QStringLiteral("bench.xml"))));
        const QString broken = QDir(brokenDescriptionsFolder()).filePath(QStringLiteral("version_1_1.xml"));
        QVERIFY(!page_->openTestinterface(broken));
        QVERIFY(page_->testInterfaceFileName().isEmpty());
        // The tree keeps the reader's version message, and the five bench rows stay.
        QCOMPARE(pageWidget<QtTestInterfaceTreeView>(page_.get(), "treeWidget_TestInterface")->errorString(),
                 QStringLiteral("The file is not an ZELTTestInterface version 1.0 file."));
        QCOMPARE(tree_->topLevelItemCount(), 5);
    }

private:
    std::unique_ptr<QtTestInterfaceWidget> page_;
    // Not owned here; init sets it from each new page.
    QTreeWidget *tree_ = nullptr;
};

VOLTARIS_TEST_MAIN("scripting", TestScripting)
#include "tst_scripting.moc"
