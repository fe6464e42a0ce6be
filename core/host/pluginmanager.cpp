#include "host/pluginmanager.h"

#include "interfaces/icommunication.h"
#include "interfaces/idevice.h"
#include "interfaces/settings_keys.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QSettings>

#include <algorithm>

namespace {

PluginManager *processManager = nullptr;

// The configured plug-in folder below the program folder, or the program
// folder itself when that cannot be entered.
QDir pluginFolder()
{
    namespace Keys = SettingsKeys::Directory;
    QSettings settings;
    settings.beginGroup(Keys::group);
    const QString subDir = settings.value(Keys::pluginSubDir, Keys::defaultPluginSubDir).toString();
    settings.endGroup();

    QDir folder(QCoreApplication::applicationDirPath());
    folder.cd(subDir);
    return folder;
}

// Plain files in the order the file system lists them.
QStringList listFiles(const QDir &folder)
{
    QStringList files;
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files, QDir::Unsorted))
        files << info.absoluteFilePath();
    return files;
}

// The plug-in's own JSON object; the library is not loaded to read it.
QJsonObject readMetaData(const QString &file)
{
    const QPluginLoader loader(file);
    return loader.metaData().value(QStringLiteral("MetaData")).toObject();
}

int holdersOfName(const PluginTable &table, const QString &name)
{
    return static_cast<int>(std::count_if(table.names.cbegin(), table.names.cend(),
                                          [&name](const QVariant &v) { return v.toString() == name; }));
}

// The first file of the table, in map order, that carries this name.
QString fileOfName(const PluginTable &table, const QString &name)
{
    for (auto it = table.names.cbegin(); it != table.names.cend(); ++it) {
        if (it.value().toString() == name)
            return it.key();
    }
    return QString();
}

} // namespace

PluginManager::PluginManager()
    : device_table(new PluginTable)
    , profile_table(new PluginTable)
{
}

// Loaders and plug-in objects stay alive: the plug-in mechanism owns them.
PluginManager::~PluginManager()
{
    delete device_table;
    delete profile_table;
}

PluginManager *PluginManager::instance()
{
    if (!processManager)
        processManager = new PluginManager;
    return processManager;
}

void PluginManager::set_instance(PluginManager *manager)
{
    processManager = manager;
}

QString PluginManager::required_version()
{
    return QStringLiteral("1.1");
}

void PluginManager::init()
{
    const QDir folder = pluginFolder();
    qDebug() << "PluginManager> Initialized. Plugin directory:" << folder.absolutePath();

    // Every file is scanned before any is checked, so the duplicate rule sees them all.
    const QStringList files = listFiles(folder);
    for (const QString &file : files)
        scan_plugin(file);
    for (const QString &file : files)
        load_plugin(file);
}

void PluginManager::scan_plugin(const QString &file)
{
    if (!QLibrary::isLibrary(file))
        return;
    qDebug() << "PluginManager> Scanning..." << file;

    const QJsonObject meta = readMetaData(file);
    const QString type = meta.value(QStringLiteral("type")).toString();
    PluginTable *table = type == QLatin1String("device")          ? device_table
                         : type == QLatin1String("communication") ? profile_table
                                                                  : nullptr;
    if (!table)
        return;

    table->names[file] = meta.value(QStringLiteral("name")).toVariant();
    table->versions[file] = meta.value(QStringLiteral("version")).toVariant();
    table->dependencies[file] = meta.value(QStringLiteral("dependencies")).toArray().toVariantList();
    qDebug() << "PluginManager> Scanning..." << file
             << (table == device_table ? "--> Device plugin:" : "--> Communication profile:")
             << table->names[file].toString() << "|" << table->versions[file].toString();
}

bool PluginManager::quick_check(PluginTable *table, const QString &file)
{
    QSet<QString> walk;
    return check(table, file, walk);
}

// `walk` holds the files whose dependencies are being examined, so that a
// cycle of dependencies ends.
bool PluginManager::check(PluginTable *table, const QString &file, QSet<QString> &walk)
{
    const QString name = table->names.value(file).toString();
    if (name.isEmpty())
        return false;

    bool rejected = false;
    const QVariant version = table->versions.value(file);
    if (version.toDouble() != required_version().toDouble()) {
        qDebug() << "PluginManager> Version mismatch:" << name << "version" << version.toString()
                 << "but" << required_version() << "required" << file;
        rejected = true;
    }
    // Every holder of a name but the last one checked drops out here.
    if (holdersOfName(*table, name) > 1) {
        qDebug() << "PluginManager> Plugin already loaded:" << name << "as provided with" << file;
        rejected = true;
    }
    if (!rejected)
        return true;

    walkDependencies(table, file, walk);
    table->names.remove(file);
    table->versions.remove(file);
    table->dependencies.remove(file);
    return false;
}

// Reports what is wrong with the declared dependencies of a rejected file;
// the verdict on the file itself does not change.
void PluginManager::walkDependencies(PluginTable *table, const QString &file, QSet<QString> &walk)
{
    walk.insert(file);
    const QVariantList dependencies = table->dependencies.value(file);
    for (const QVariant &entry : dependencies) {
        const QVariantMap dependency = entry.toMap();
        const QString name = dependency.value(QStringLiteral("name")).toString();
        const QString version = dependency.value(QStringLiteral("version")).toString();
        const QString target = fileOfName(*table, name);
        if (target.isEmpty()) {
            qDebug() << "PluginManager> Missing dependency:" << name << "for plugin" << file;
            continue;
        }
        const QString targetVersion = table->versions.value(target).toString();
        if (targetVersion != version) {
            qDebug() << "PluginManager> Version mismatch:" << name << "version" << targetVersion
                     << "but" << version << "required for plugin" << file;
            continue;
        }
        if (!walk.contains(target) && !check(table, target, walk))
            qDebug() << "PluginManager> Corrupted dependency:" << name << "for plugin" << file;
    }
}

void PluginManager::load_plugin(const QString &file)
{
    if (!QLibrary::isLibrary(file))
        return;
    qDebug() << "PluginManager> Loading..." << file;

    if (!quick_check(device_table, file) && !quick_check(profile_table, file)) {
        qDebug() << "PluginManager> Loading..." << file << "--> Quick check failed";
        return;
    }

    // A file loaded by an earlier init keeps its loader, which hands out the
    // same plug-in object; a second loader would hold the library for good.
    QPluginLoader *loader = registeredLoader(file);
    const bool newLoader = !loader;
    if (newLoader)
        loader = new QPluginLoader(file);

    // The interface of the object, not the metadata type, decides the table.
    QObject *object = loader->instance();
    if (auto *device = qobject_cast<IDevice *>(object)) {
        device_table->loaders[file] = loader;
        device_table->devices[file] = device;
        qDebug() << "PluginManager> Loading..." << file
                 << "--> Loaded successfully as device plugin and ready to use.";
    } else if (auto *profile = qobject_cast<ICommunication *>(object)) {
        profile_table->loaders[file] = loader;
        profile_table->communications[file] = profile;
        qDebug() << "PluginManager> Loading..." << file
                 << "--> Loaded successfully as communication profile and ready to use.";
    } else if (newLoader) {
        delete loader;
    }
}

QPluginLoader *PluginManager::registeredLoader(const QString &file) const
{
    if (QPluginLoader *loader = device_table->loaders.value(file))
        return loader;
    return profile_table->loaders.value(file);
}

QStringList PluginManager::get_device_files() const
{
    return device_table->devices.keys();
}

QStringList PluginManager::get_communication_files() const
{
    return profile_table->communications.keys();
}

QStringList PluginManager::get_device_loaders() const
{
    return device_table->loaders.keys();
}

IDevice *PluginManager::get_device(const QString &file) const
{
    return device_table->devices.value(file);
}

ICommunication *PluginManager::get_communication(const QString &file) const
{
    return profile_table->communications.value(file);
}

QVariant PluginManager::get_device_name(const QString &file) const
{
    return device_table->names.value(file);
}

QVariant PluginManager::get_device_version(const QString &file) const
{
    return device_table->versions.value(file);
}

QStringList PluginManager::get_device_names() const
{
    QStringList names;
    for (const QVariant &name : qAsConst(device_table->names))
        names << name.toString();
    return names;
}

QStringList PluginManager::get_communication_names() const
{
    QStringList names;
    for (const QVariant &name : qAsConst(profile_table->names))
        names << name.toString();
    return names;
}

QList<ICommunication *> PluginManager::get_communications() const
{
    QList<ICommunication *> profiles;
    for (ICommunication *profile : qAsConst(profile_table->communications)) {
        if (profile)
            profiles << profile;
    }
    return profiles;
}

QString PluginManager::get_device_file(const QString &name) const
{
    if (name.isEmpty())
        return QString();
    for (auto it = device_table->devices.cbegin(); it != device_table->devices.cend(); ++it) {
        if (device_table->names.value(it.key()).toString() == name)
            return it.key();
    }
    return QString();
}

QMap<QString, QString> PluginManager::get_device_map() const
{
    QMap<QString, QString> map;
    for (auto it = device_table->devices.cbegin(); it != device_table->devices.cend(); ++it)
        map.insert(it.key(), device_table->names.value(it.key()).toString());
    return map;
}

void PluginManager::unload_plugin(const QString &file)
{
    qDebug() << "Unloading..." << file;
    if (unloadFrom(device_table, file))
        qDebug() << "Unloading..." << file << "--> Device plugin successfully unloaded";
    if (unloadFrom(profile_table, file))
        qDebug() << "Unloading..." << file << "--> Communication profile successfully unloaded";
}

// False when the file has no loader in this table or the plug-in mechanism
// refuses (another loader still holds the library): the loader then stays.
bool PluginManager::unloadFrom(PluginTable *table, const QString &file)
{
    QPluginLoader *loader = table->loaders.value(file);
    if (!loader)
        return false;
    if (!loader->unload()) {
        // A refused unload still drops this loader's hold on the library; take
        // it back so the object lives as long as the table points at it.
        loader->load();
        return false;
    }
    table->loaders.remove(file);
    delete loader;
    // Unloading ended the plug-in object; keep the file, forget the object.
    if (table->devices.contains(file))
        table->devices[file] = nullptr;
    if (table->communications.contains(file))
        table->communications[file] = nullptr;
    return true;
}

void PluginManager::unload_all()
{
    const QStringList deviceFiles = device_table->loaders.keys();
    for (const QString &file : deviceFiles)
        unload_plugin(file);
    const QStringList profileFiles = profile_table->loaders.keys();
    for (const QString &file : profileFiles)
        unload_plugin(file);
}
