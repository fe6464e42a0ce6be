/*
 * Puts umockdev's preload library into LD_PRELOAD and adds the AddressSanitizer option that lets
 * it load first. prepare does this to an environment handed in, isActive checks this process's own
 * environment, and restartUnderPreload prepares a copy of the system environment and re-executes
 * this binary with it.
 */
#include "umockdevpreload.h"

#include "cstringarray.h"

#include <QStringList>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QString preloadLibrary = QStringLiteral("libumockdev-preload.so.0");
const QString preloadVariable = QStringLiteral("LD_PRELOAD");
const QString asanVariable = QStringLiteral("ASAN_OPTIONS");
const QString acceptPreload = QStringLiteral("verify_asan_link_order=0");

// The items of a list such as LD_PRELOAD.
QStringList itemsOf(const QString &list)
{
    // Empty items are dropped, so an unset variable, an empty one or a doubled colon adds nothing.
    return list.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

} // namespace

void UmockdevPreload::prepare(QProcessEnvironment &environment)
{
    QStringList preload = itemsOf(environment.value(preloadVariable));
    // The library is prepended only when it is absent, so a second prepare changes nothing, and an
    // existing entry keeps its place.
    if (!preload.contains(preloadLibrary))
        environment.insert(preloadVariable, (QStringList(preloadLibrary) + preload).join(QLatin1Char(':')));
    // Of options given twice the last one counts, so ours goes last.
    QStringList asan = itemsOf(environment.value(asanVariable));
    if (asan.isEmpty() || asan.last() != acceptPreload)
        environment.insert(asanVariable, (asan << acceptPreload).join(QLatin1Char(':')));
}

bool UmockdevPreload::isActive()
{
    return itemsOf(QProcessEnvironment::systemEnvironment().value(preloadVariable)).contains(preloadLibrary);
}

QString UmockdevPreload::restartUnderPreload(char **argv)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    prepare(environment);
    CStringArray variables(environment.toStringList());
    // On success execve does not return, so reaching the next line means it failed and errno holds
    // why.
    execve("/proc/self/exe", argv, variables.data());
    return QStringLiteral("cannot start again with %1: %2")
        .arg(preloadLibrary, QString::fromLocal8Bit(std::strerror(errno)));
}
