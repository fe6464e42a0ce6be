#ifndef PLUGINTABLE_H
#define PLUGINTABLE_H

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

class ICommunication;
class IDevice;
class QPluginLoader;

// What the plug-in manager knows about the plug-in files of one kind, every
// map keyed by the absolute path of the file as the folder listing gives it.
struct PluginTable {
    QHash<QString, QVariant> names;             // metadata "name"
    QHash<QString, QVariant> versions;          // metadata "version"
    QHash<QString, QVariantList> dependencies;  // metadata "dependencies"
    QHash<QString, QPluginLoader *> loaders;    // owned; only loaded files
    QHash<QString, IDevice *> devices;          // device table only; null once unloaded
    QHash<QString, ICommunication *> communications; // profile table only; null once unloaded
};

#endif // PLUGINTABLE_H
