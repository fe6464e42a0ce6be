#ifndef PLUGINMANAGER_H
#define PLUGINMANAGER_H

#include "host/plugintable.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class ICommunication;
class IDevice;

// Finds, checks and loads the device plug-ins and communication profiles of
// the plug-in folder, and answers the programs' questions about them.
//
// Used on the main thread only. Every diagnostic is a debug message; nothing
// here stops the program. Loaders and plug-in objects live until the process
// ends unless they are unloaded explicitly.
class PluginManager : public QObject
{
    Q_OBJECT

public:
    PluginManager();
    ~PluginManager() override;

    // The process-wide manager, created on first use.
    static PluginManager *instance();
    // Replaces the process-wide manager; the previous one is left as it is.
    static void set_instance(PluginManager *manager);

    // Scans every file of the plug-in folder, then loads every file that
    // passes the checks. May run again: already loaded files keep their objects.
    void init();

    // The plug-in metadata version every plug-in file must carry, e.g. "1.1".
    static QString required_version();

    QStringList get_device_files() const;
    QStringList get_communication_files() const;
    QStringList get_device_loaders() const;
    IDevice *get_device(const QString &file) const;
    ICommunication *get_communication(const QString &file) const;
    QVariant get_device_name(const QString &file) const;
    QVariant get_device_version(const QString &file) const;
    // Every scanned device name, also of files that passed the checks but
    // could not be loaded.
    QStringList get_device_names() const;
    QStringList get_communication_names() const;
    QList<ICommunication *> get_communications() const;
    // The loaded device file carrying exactly this name, or an empty text.
    QString get_device_file(const QString &name) const;
    // Loaded device file -> its name, ordered by file path.
    QMap<QString, QString> get_device_map() const;

    // After a successful unload the file keeps its key in the tables, but its
    // plug-in object is forgotten (null), so no lookup hands out a freed object.
    void unload_plugin(const QString &file);
    void unload_all();

    const PluginTable &deviceTable() const { return *device_table; }
    const PluginTable &profileTable() const { return *profile_table; }

private:
    void scan_plugin(const QString &file);
    bool quick_check(PluginTable *table, const QString &file);
    void load_plugin(const QString &file);

    bool check(PluginTable *table, const QString &file, QSet<QString> &walk);
    void walkDependencies(PluginTable *table, const QString &file, QSet<QString> &walk);
    QPluginLoader *registeredLoader(const QString &file) const;
    bool unloadFrom(PluginTable *table, const QString &file);

    PluginTable *device_table;
    PluginTable *profile_table;
};

#endif // PLUGINMANAGER_H
