/*
 * Fills the about dialog once, in its constructor. It shows the application name and product
 * build, the minimum required version from the plug-in manager, and the contact labels from build
 * constants. It builds one table for the device plug-in files and one for the communication
 * profile files, and loads the change log from a resource. The pages are fitted to their contents
 * only after every page has been filled.
 */
#include "dialogs/qtabout.h"

#include "dialogs/resourcetext.h"
#include "host/buildconstants.h"
#include "host/pluginmanager.h"
#include "host/productversion.h"
#include "services/guiresources.h"
#include "services/textroom.h"
#include "ui_qtabout.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QPluginLoader>

namespace {

// One row per plug-in file, from the metadata in the file itself (the library
// is not loaded for it); `nameKey` names the metadata entry of column 0.
void fillTable(QTableWidget &table, const QStringList &files, const QString &nameKey)
{
    const QStringList keys{nameKey, QStringLiteral("version"), QStringLiteral("description")};
    for (int row = 0; row < files.size(); ++row) {
        // A key missing from the metadata gives an empty cell; the row is still added.
        const QJsonObject metadata =
            QPluginLoader(files.at(row)).metaData().value(QStringLiteral("MetaData")).toObject();
        table.insertRow(row);
        for (int column = 0; column < keys.size(); ++column)
            table.setItem(row, column, new QTableWidgetItem(metadata.value(keys.at(column)).toString()));
    }
    // Columns and rows are sized to their contents first, so the widening sees their final widths.
    table.resizeColumnsToContents();
    table.resizeRowsToContents();
    TextRoom::widenToColumns(table);
}

} // namespace

QtAbout::QtAbout(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::QtAbout)
{
    initGuiResources();
    ui->setupUi(this);
    ui->toolBox->setCurrentIndex(0);
    ui->labelAppName->setText(QCoreApplication::applicationName());
    // The product's own version and build, whatever version the application object carries.
    ui->labelAppVersion->setText(QStringLiteral("%1 (Build: %2)")
                                     .arg(QLatin1String(ProductVersion::number), QLatin1String(ProductVersion::build)));
    // Shows the shortest form of the number, so a required version of 2.50 appears as 2.5.
    ui->label_MinVersions_Channels->setText(
        QString::number(PluginManager::required_version().toDouble(), 'g'));
    fillContact();
    fillPluginTables();
    fillChangelog();
    TextRoom::fitPages(*ui->toolBox);
}

QtAbout::~QtAbout()
{
    delete ui;
}

void QtAbout::fillContact()
{
    const QString address = QString::fromLatin1(BuildConstants::supportMailAddress);
    ui->label_4->setText(QString::fromUtf8(BuildConstants::supportContact));
    // The escaped address fills both the link target and the link text.
    ui->label_5->setText(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(address.toHtmlEscaped()));
    ui->label_7->setText(QString::fromUtf8(BuildConstants::postalStreet));
    ui->label_8->setText(QString::fromUtf8(BuildConstants::postalTown));
}

void QtAbout::fillPluginTables()
{
    const PluginManager &manager = *PluginManager::instance();
    fillTable(*ui->tableWidget_Channels, manager.get_device_files(), QStringLiteral("name"));
    fillTable(*ui->tableWidget_Profiles, manager.get_communication_files(), QStringLiteral("longname"));
}

void QtAbout::fillChangelog()
{
    // Without the resource, the change log box keeps what the form gave it.
    if (const auto text = ResourceText::read(QStringLiteral(":/res/Changelog.txt")))
        ui->textChangelog->setPlainText(*text);
}
