#include "shell/startup_list_directory.h"

#include "platform/dir_entry.h"
#include "shell/settings.h"

#include <QCoreApplication>
#include <QDir>

namespace tavo {

QString enterStartupListDirectory(const Settings& settings, bool* notFound)
{
    // The list directory keeps the spelling of the setting: the current
    // directory would come back with its links resolved, and the start-up
    // list, named through the same spelling, would match no List menu item.
    const QString startupDir = QString::fromStdString(settings.defstartupdir);
    // A relative setting names a folder below the one we were started in.
    const QString absoluteStartupDir = QDir::cleanPath(QDir(startupDir).absolutePath());
    QString directory;
    if (!startupDir.isEmpty() && directoryExists(settings.defstartupdir) && QDir::setCurrent(startupDir)) {
        directory = absoluteStartupDir;
    } else {
        if (notFound)
            *notFound = !startupDir.isEmpty();
        directory = QDir::currentPath();
    }
    if (!directory.endsWith('/'))
        directory += '/';
    return directory;
}

QString listFolderNotFoundText(const QString& folder)
{
    return QCoreApplication::translate("tavo::StartupListDirectory", "List folder \"%1\" not found").arg(folder);
}

} // namespace tavo
