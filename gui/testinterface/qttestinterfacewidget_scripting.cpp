// The page's scripting operations: loading a description, choosing the
// interface and baud rate, and reading and writing rows named by their texts.
// Each row operation runs the page's own buttons, so a "write" changes nothing
// and a "read" sets the row's value to 0.

#include "testinterface/qttestinterfacewidget.h"
#include "ui_qttestinterfacewidget.h"

#include "testinterface/testinterfaceroles.h"
#include "testinterface/testinterfaceword.h"
#include "testinterface/testregisteritems.h"

namespace {

// Searches only the direct children of parent and compares column 0 text exactly. With duplicate
// names the first child wins; no match gives null.
QTreeWidgetItem *childNamed(const QTreeWidgetItem *parent, const QString &text)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    }
    return nullptr;
}

QString fieldPiece(const QTreeWidgetItem *field)
{
    // One "name=text;" piece, where the text is the field's value text. For example, field F at
    // value 1 with texts ["0x0", "0x1 - On"] gives "F=0x1 - On;".
    return field->text(0) + QLatin1Char('=') + TestRegisterItems::fieldText(field) + QLatin1Char(';');
}

// Joins the pieces of the row's field children in child order; each piece ends in its own
// semicolon.
QString fieldPieces(const QTreeWidgetItem *row)
{
    QString pieces;
    for (const QTreeWidgetItem *field : TestRegisterItems::fields(row))
        pieces += fieldPiece(field);
    return pieces;
}

} // namespace

int QtTestInterfaceWidget::interfaceIndex() const
{
    return ui->comboBox_Interface->currentIndex();
}

// Both overloads ignore their arguments and return the combo box's current index.
int QtTestInterfaceWidget::interfaceIndex(int) const
{
    return interfaceIndex();
}

int QtTestInterfaceWidget::interfaceIndex(int, int) const
{
    return interfaceIndex();
}

bool QtTestInterfaceWidget::setInterfaceIndex(int index)
{
    // An index past the last entry is refused with false and leaves the choice unchanged.
    if (index >= ui->comboBox_Interface->count())
        return false;
    ui->comboBox_Interface->setCurrentIndex(index);
    return true;
}

bool QtTestInterfaceWidget::openTestinterface(QString filename)
{
    // Unlike the open button, this shows no wait cursor and no warning. An empty name or a failed
    // read clears the stored name.
    if (!filename.isEmpty() && ui->treeWidget_TestInterface->readTestInterfaceFile(filename)) {
        testInterfaceFileName_ = filename;
        return true;
    }
    testInterfaceFileName_.clear();
    return false;
}

bool QtTestInterfaceWidget::setInterface(QString ifc)
{
    // Only an exact, case-sensitive match of an entry's text is accepted; findText gives the first
    // such entry.
    const int index = ui->comboBox_Interface->findText(ifc, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    ui->comboBox_Interface->setCurrentIndex(index);
    return true;
}

// Values off the spin box's step are taken as they are.
bool QtTestInterfaceWidget::setBaudrate(int baudrate)
{
    QSpinBox *spinBox = ui->spinBox_BaudRate;
    // Refused while the SPI entry is chosen and for values outside the spin box's range, so
    // setValue gets only values inside that range.
    if (interfaceIndex() == kSpiIndex || baudrate > spinBox->maximum() || baudrate < spinBox->minimum())
        return false;
    spinBox->setValue(baudrate);
    return true;
}

QTreeWidgetItem *QtTestInterfaceWidget::findItemByPath(const QString &path) const
{
    // "R1:F" names field F of register R1. Empty parts are dropped, so "R1::F" and ":R1:F" find
    // the same row, and a path made only of colons finds nothing.
    const QStringList names = path.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return nullptr;
    // Each name is looked up among the children of the row found for the previous name, starting
    // with the top-level rows.
    QTreeWidgetItem *row = ui->treeWidget_TestInterface->invisibleRootItem();
    for (const QString &name : names) {
        row = childNamed(row, name);
        if (!row)
            return nullptr;
    }
    return row;
}

QTreeWidgetItem *QtTestInterfaceWidget::findRegister(const QString &name) const
{
    // Searches top-level rows only, so a subregister or field name is not found here.
    return childNamed(ui->treeWidget_TestInterface->invisibleRootItem(), name);
}

void QtTestInterfaceWidget::selectOnly(QTreeWidgetItem *row)
{
    // Unchecks every row through the page's clear handler, then checks this one, so it is the
    // single checked row when a Read or Write handler runs next.
    on_pushButton_ClearSel_clicked();
    row->setCheckState(0, Qt::Checked);
}

QString QtTestInterfaceWidget::readRegisterValue(QString reg_name)
{
    QTreeWidgetItem *row = findRegister(reg_name);
    if (!row)
        return QStringLiteral("Register ") + reg_name + QStringLiteral(" not found.");
    selectOnly(row);
    on_pushButton_Read_clicked();
    return registerText(row, reg_name);
}

// "R1=0x0400{ F=0x0;G=0x1 - On; }" for a register without subregisters;
// "R2{\n0x0 - A=0x3000{ F=0x0; }\n0x1 - B=0x3100{ G=0x0; }\n }" for one with them.
QString QtTestInterfaceWidget::registerText(const QTreeWidgetItem *row, const QString &name) const
{
    const auto word = [](const QTreeWidgetItem *item) {
        return TestInterfaceWord::hexText(TestRegisterItems::value(item), 4);
    };
    // A register with subregisters has no value of its own, so its name alone opens the text. A
    // plain register also shows its value as four hex digits.
    QString text = TestRegisterItems::hasSubregisters(row) ? name + QStringLiteral("{\n")
                                                           : name + QLatin1Char('=') + word(row) + QStringLiteral("{ ");
    for (int i = 0; i < row->childCount(); ++i) {
        const QTreeWidgetItem *child = row->child(i);
        // Children that are neither fields nor subregisters add nothing.
        if (TestRegisterItems::isField(child))
            text += fieldPiece(child);
        else if (TestRegisterItems::isSubregister(child))
            text += child->text(0) + QLatin1Char('=') + word(child) + QStringLiteral("{ ") + fieldPieces(child)
                    + QStringLiteral(" }\n");
    }
    return text + QStringLiteral(" }");
}

// A register with subregisters has no value of its own to write.
bool QtTestInterfaceWidget::writeRegister(QString register_name)
{
    QTreeWidgetItem *row = findRegister(register_name);
    // Returns false for an unknown name and for a register with subregisters; otherwise it returns
    // the result of the write and read-back.
    return row && !TestRegisterItems::hasSubregisters(row) && transferKeepsValue(row);
}

bool QtTestInterfaceWidget::writeSubRegister(QString register_name, QString subreg_name)
{
    QTreeWidgetItem *row = findRegister(register_name);
    // The subregister must be a direct child of the named register and must carry a subaddress.
    QTreeWidgetItem *subregister = row ? childNamed(row, subreg_name) : nullptr;
    return subregister && TestRegisterItems::isSubregister(subregister) && transferKeepsValue(subregister);
}

bool QtTestInterfaceWidget::transferKeepsValue(QTreeWidgetItem *row)
{
    // The value is taken before the transfer. Success means the read-back value equals it; for
    // example, 0x0400 before and 0x0400 after gives true.
    const int before = TestRegisterItems::value(row);
    selectOnly(row);
    on_pushButton_Write_clicked();
    on_pushButton_Read_clicked();
    return TestRegisterItems::value(row) == before;
}

bool QtTestInterfaceWidget::setFieldValue(QString field_path, int value)
{
    QTreeWidgetItem *field = findItemByPath(field_path);
    // Rejects unknown paths, non-field rows, read-only fields, and values that
    // TestInterfaceWord::fits refuses for the field's width in bits.
    if (!field || !TestRegisterItems::isField(field) || TestRegisterItems::isReadOnly(field)
        || !TestInterfaceWord::fits(value, TestRegisterItems::size(field)))
        return false;
    return transferField(field, value);
}

// The text must be part of exactly one of the field's value texts.
bool QtTestInterfaceWidget::setFieldValueDecoded(QString field_path, QString decoding)
{
    QTreeWidgetItem *field = findItemByPath(field_path);
    if (!field || !TestRegisterItems::isField(field) || TestRegisterItems::isReadOnly(field))
        return false;
    // The value texts sit under column 1's DecodingListRole. A text's index is the field value it
    // stands for.
    const QStringList texts = field->data(1, DecodingListRole).toStringList();
    int value = -1;
    for (int i = 0; i < texts.size(); ++i) {
        // This is a case-sensitive substring match. With texts ["0x0 - Off", "0x1 - On"], "On"
        // matches only index 1 and gives value 1, while "0x" matches both and is refused.
        if (!texts.at(i).contains(decoding))
            continue;
        if (value >= 0)
            return false;
        value = i;
    }
    return value >= 0 && transferField(field, value);
}

bool QtTestInterfaceWidget::transferField(QTreeWidgetItem *field, int value)
{
    // The register row holding the field becomes the single checked row before the field value
    // changes.
    selectOnly(field->parent());
    TestRegisterItems::setFieldValue(field, value);
    on_pushButton_Write_clicked();
    on_pushButton_Read_clicked();
    // Success means the field's value after the read-back equals the one that was set.
    return TestRegisterItems::fieldValue(field) == value;
}
