// The test-interface register tree: its rows for the shipped descriptions,
// the binding between register and field values, the field editor, and loads
// that fail.

#include "testregistry.h"
#include "testinterfacefixtures.h"
#include "testinterfacetrees.h"
#include "testinterface/qttestinterfacetreeview.h"
#include "testinterface/testinterfacereader.h"

#include <QComboBox>
#include <QtTest>

// Every test except shippedDescriptions and comboChoiceRebuildsSubregister works on tree_, which
// init rebuilds from bench.xml, so values and check marks never carry over from one test function
// to the next.
class TestRegisterTree : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        tree_.reset(new QtTestInterfaceTreeView);
        // If this fails, QtTest skips the test function, so later rowAt lookups can rely on the
        // bench rows existing.
        QVERIFY(tree_->readTestInterfaceFile(fixturePath(QStringLiteral("bench.xml"))));
    }

    void shippedDescriptions_data()
    {
        QTest::addColumn<QString>("path");
        // There is one data row per shipped description, tagged with its file name, so a failure
        // names the description that broke.
        for (const QString &path : ::shippedDescriptions())
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void shippedDescriptions()
    {
        QFETCH(QString, path);
        QtTestInterfaceTreeView tree;
        // The header texts are already in place before any file is read.
        QCOMPARE(tree.headerItem()->text(0), QStringLiteral("Register"));
        QCOMPARE(tree.headerItem()->text(1), QStringLiteral("Value"));
        QVERIFY2(tree.readTestInterfaceFile(path), qPrintable(tree.errorString()));
        // Every shipped description must give exactly four top-level registers, and TEST_MODE and
        // EEPROM_SFR must be among them.
        QCOMPARE(tree.topLevelItemCount(), 4);

        QTreeWidgetItem *testMode = rowAt(&tree, {"TEST_MODE"});
        QVERIFY(testMode);
        // A plain register row is bold and dark blue. It has a two-state check box without
        // auto-tristate and shows its own value in column 1.
        QCOMPARE(testMode->font(0).weight(), 75);
        QCOMPARE(testMode->foreground(0).color(), QColor(Qt::darkBlue));
        QCOMPARE(testMode->checkState(0), Qt::Unchecked);
        QVERIFY(!(testMode->flags() & Qt::ItemIsAutoTristate));
        QCOMPARE(testMode->data(1, ShowValueRole).toBool(), true);
        // A field row keeps its value texts in DecodingListRole, with entry 2 reading "0x2 -
        // TM_FOVT". It shows the decoded text, can be edited and has no check box.
        QTreeWidgetItem *select = rowAt(&tree, {"TEST_MODE", "TM_SEL[2:0]"});
        QCOMPARE(select->data(1, DecodingListRole).toStringList().at(2), QStringLiteral("0x2 - TM_FOVT"));
        QCOMPARE(select->data(1, ShowDecodedRole).toBool(), true);
        QVERIFY(select->flags() & Qt::ItemIsEditable);
        QVERIFY(!select->data(0, Qt::CheckStateRole).isValid());

        // A register that owns subregisters gets an auto-tristate check box that follows its
        // children, and it shows no value of its own.
        QTreeWidgetItem *sfr = rowAt(&tree, {"EEPROM_SFR"});
        QVERIFY(sfr->flags() & Qt::ItemIsAutoTristate);
        QCOMPARE(sfr->data(1, ShowValueRole).toBool(), false);
        // Subregister rows are named by subaddress and name and drawn in italics. They carry the
        // parent's address 12 and their own subaddress 2, which are used when their value is
        // rebuilt.
        QTreeWidgetItem *epaddr = rowAt(&tree, {"EEPROM_SFR", "0x2 - EEPROM_SFR_EPADDR"});
        QVERIFY(epaddr);
        QVERIFY(epaddr->font(0).italic());
        QCOMPARE(epaddr->data(0, AddressRole).toInt(), 12);
        QCOMPARE(epaddr->data(0, SubaddressRole).toInt(), 2);
        QCOMPARE(epaddr->checkState(0), Qt::Unchecked);
        // A read-only field also loses the editable flag, so the view cannot open an editor on
        // ECC_ERR.
        QTreeWidgetItem *eccError = rowAt(&tree, {"EEPROM_SFR", "0x1 - EEPROM_SFR_STATUS", "ECC_ERR"});
        QCOMPARE(eccError->data(0, ReadOnlyRole).toBool(), true);
        QVERIFY(!(eccError->flags() & Qt::ItemIsEditable));
        // After a load, registers with subregisters are expanded so their children are visible.
        QVERIFY(epaddr->parent()->isExpanded());
    }

    // Writing 0xFFFF into a register at address 5 whose only field has 4 bits
    // keeps the field's bits and the register's own address.
    void valueSplitsIntoFields()
    {
        QTreeWidgetItem *reg5 = rowAt(tree_.get(), {"REG5"});
        QTreeWidgetItem *low = rowAt(tree_.get(), {"REG5", "LOW"});
        // Before any write, the register column holds no value at all, not even 0.
        QVERIFY(!reg5->data(1, Qt::DisplayRole).isValid());
        reg5->setData(1, Qt::DisplayRole, 0xFFFF);
        QCOMPARE(fieldValueOf(low), 15);
        // The value is rebuilt as address << 10 plus the field bits: 0x1400 | 0xF = 0x140F. The
        // other bits of 0xFFFF are dropped.
        QCOMPARE(valueOf(reg5), 5 << 10 | 15);
        // The field already holds 15: the stored value is rebuilt all the same.
        reg5->setData(1, Qt::DisplayRole, 0xFFFF);
        QCOMPARE(valueOf(reg5), 5 << 10 | 15);
        // Writing 0 clears the field but keeps the address bits, so the register holds 0x1400
        // rather than 0.
        reg5->setData(1, Qt::DisplayRole, 0);
        QCOMPARE(fieldValueOf(low), 0);
        QCOMPARE(valueOf(reg5), 0x1400);
    }

    void subregisterValueKeepsItsAddress()
    {
        // Subregister values also carry the subaddress from bit 8. DATA becomes 0x0400 (address 1)
        // | 0x0200 (subaddress 2) | 0xFF from its VALUE field.
        QTreeWidgetItem *data = rowAt(tree_.get(), {"SUBS", "0x2 - DATA"});
        data->setData(1, Qt::DisplayRole, 0xFFFF);
        QCOMPARE(fieldValueOf(rowAt(tree_.get(), {"SUBS", "0x2 - DATA", "VALUE"})), 0xFF);
        QCOMPARE(valueOf(data), 0x06FF);
        QTreeWidgetItem *control = rowAt(tree_.get(), {"SUBS", "0x0 - CTRL"});
        // The 0x0300 bits in 0x0382 do not match CTRL's subaddress 0 and are replaced, so the
        // result is 0x0400 | 0x82.
        control->setData(1, Qt::DisplayRole, 0x0382);
        QCOMPARE(fieldValueOf(rowAt(tree_.get(), {"SUBS", "0x0 - CTRL", "MODE"})), 2);
        // A read-only field still takes its bits from a written register value; read-only only
        // stops the field itself from being edited.
        QCOMPARE(fieldValueOf(rowAt(tree_.get(), {"SUBS", "0x0 - CTRL", "LOCK"})), 1);
        QCOMPARE(valueOf(control), 0x0482);
    }

    void fieldRebuildsItsRegister()
    {
        QTreeWidgetItem *reg3 = rowAt(tree_.get(), {"REG3"});
        // 0x0C05 is address 3 (0x0C00) with D = 5, and TOP starts at 0.
        reg3->setData(1, Qt::DisplayRole, 0x0C05);
        rowAt(tree_.get(), {"REG3", "TOP"})->setData(1, FieldValueRole, 1);
        // Setting TOP to 1 adds bit 9 (0x0200) while D keeps 5, which gives 0x0E05.
        QCOMPARE(valueOf(reg3), 0x0E05);
        QCOMPARE(fieldValueOf(rowAt(tree_.get(), {"REG3", "D"})), 5);
        // A field value beyond the field's width is cut to it.
        rowAt(tree_.get(), {"REG3", "D"})->setData(1, FieldValueRole, 0x13);
        QCOMPARE(fieldValueOf(rowAt(tree_.get(), {"REG3", "D"})), 3);
        // Only D's bits change, from 5 to 3; TOP's bit and the address bits stay.
        QCOMPARE(valueOf(reg3), 0x0E03);
    }

    void registerWithSubregistersHasNoValueOfItsOwn()
    {
        QTreeWidgetItem *subs = rowAt(tree_.get(), {"SUBS"});
        // The value is stored unchanged, with no address rebuilt. It is not passed down to the
        // subregisters or their fields.
        subs->setData(1, Qt::DisplayRole, 0xFFFF);
        QCOMPARE(valueOf(subs), 0xFFFF);
        QCOMPARE(fieldValueOf(rowAt(tree_.get(), {"SUBS", "0x2 - DATA", "VALUE"})), 0);
    }

    // A choice in the field's combo box rebuilds the subregister at once:
    // register address 12, subaddress 2 and the field's bits.
    void comboChoiceRebuildsSubregister()
    {
        QtTestInterfaceTreeView tree;
        // The first shipped description must contain EEPROM_SFR with its EPADDR subregister.
        QVERIFY(tree.readTestInterfaceFile(::shippedDescriptions().constFirst()));
        QTreeWidgetItem *epaddr = rowAt(&tree, {"EEPROM_SFR", "0x2 - EEPROM_SFR_EPADDR"});
        QTreeWidgetItem *field = rowAt(&tree, {"EEPROM_SFR", "0x2 - EEPROM_SFR_EPADDR", "EPADDR[7:0]"});
        tree.show();
        tree.editItem(field, 1);
        auto *combo = tree.findChild<QComboBox *>();
        QVERIFY(combo);
        // The 8-bit field offers 256 choices, and the editor opens on the field's current value 0.
        QCOMPARE(combo->count(), 256);
        QCOMPARE(combo->currentIndex(), 0);
        combo->setCurrentIndex(0xa5);
        // setCurrentIndex does not emit activated, which QComboBox only sends on a user choice, so
        // the signal is emitted by hand.
        emit combo->activated(0xa5);
        QCOMPARE(fieldValueOf(field), 0xa5);
        // 12 << 10 is 0x3000 and subaddress 2 << 8 is 0x0200, so the subregister becomes 0x32A5.
        QCOMPARE(valueOf(epaddr), 0x3200 | 0xa5);
        // The edit leaves the list of value texts whole.
        QCOMPARE(field->data(1, DecodingListRole).toStringList().size(), 256);
    }

    void readOnlyFieldOpensNoEditor()
    {
        QTreeWidgetItem *lock = rowAt(tree_.get(), {"SUBS", "0x0 - CTRL", "LOCK"});
        tree_->show();
        tree_->editItem(lock, 1);
        // LOCK is read-only and column 0 holds names, so neither call may open an editor. Finding
        // no combo box under the view shows that both were refused.
        tree_->editItem(rowAt(tree_.get(), {"SUBS", "0x0 - CTRL", "MODE"}), 0);
        QVERIFY(!tree_->findChild<QComboBox *>());
    }

    // Every refused description, and a missing file, leave the rows, their
    // values and check marks, and the binding as they were.
    void failedLoadKeepsTree_data()
    {
        QTest::addColumn<QString>("path");
        const QDir broken(brokenDescriptionsFolder());
        const QStringList files = broken.entryList({QStringLiteral("*.xml")}, QDir::Files);
        // At least 13 refused descriptions must be present, so an emptied folder fails here
        // instead of passing with too few rows.
        QVERIFY(files.size() >= 13);
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << broken.filePath(file);
        // A path with no file behind it covers the open failure as well as the parse failures.
        QTest::newRow("missing file") << broken.filePath(QStringLiteral("missing.xml"));
    }

    void failedLoadKeepsTree()
    {
        QFETCH(QString, path);
        // A value and a check mark are set first, so the comparison below would catch a load that
        // reset them.
        rowAt(tree_.get(), {"REG3"})->setData(1, Qt::DisplayRole, 0x0C05);
        rowAt(tree_.get(), {"SUBS", "0x2 - DATA"})->setCheckState(0, Qt::Checked);
        const QStringList before = describeTree(tree_.get());

        QList<TestInterfaceRow> rows;
        QString expected;
        // The reader alone must refuse the file, and its message is the text the view has to
        // report.
        QVERIFY(!TestInterfaceReader::read(path, rows, expected));
        QVERIFY(!tree_->readTestInterfaceFile(path));
        QCOMPARE(tree_->errorString(), expected);
        QCOMPARE(describeTree(tree_.get()), before);

        // The register-to-field binding still works after the failure: REG5 rebuilds to 0x140F, as
        // in valueSplitsIntoFields.
        rowAt(tree_.get(), {"REG5"})->setData(1, Qt::DisplayRole, 0xFFFF);
        QCOMPARE(valueOf(rowAt(tree_.get(), {"REG5"})), 5 << 10 | 15);
    }

    void successfulLoadReplacesEverything()
    {
        rowAt(tree_.get(), {"REG3"})->setData(1, Qt::DisplayRole, 0x0C05);
        // Reloading the same file drops the value written just before it, so the new REG3 row has
        // no value.
        QVERIFY(tree_->readTestInterfaceFile(fixturePath(QStringLiteral("bench.xml"))));
        QVERIFY(!rowAt(tree_.get(), {"REG3"})->data(1, Qt::DisplayRole).isValid());
        // bench.xml gives five top-level registers, one more than each shipped description.
        QCOMPARE(tree_->topLevelItemCount(), 5);
        // A successful load clears any earlier error text.
        QVERIFY(tree_->errorString().isEmpty());
    }

private:
    // init replaces this tree for each test function, and reset deletes the previous one.
    std::unique_ptr<QtTestInterfaceTreeView> tree_;
};

VOLTARIS_TEST_MAIN("registertree", TestRegisterTree)
#include "tst_registertree.moc"
