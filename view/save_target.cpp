/*
 * Works out which file a save would really write and whether that file must be kept. The chosen
 * name is resolved through links first, and every later check uses the resolved path. An existing
 * file is refused when it is the open list, a list in a protected folder, or reads as one.
 */
#include "view/save_target.h"

#include "catalogue/list_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string_view>

namespace tavo {

namespace {

constexpr qint64 kSniffBytes = 8192;

// A file that does not exist yet has no canonical path, so its absolute path serves instead.
QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

bool inListFolder(const QFileInfo& target, const QStringList& folders)
{
    if (target.suffix().compare(QLatin1String("lst"), Qt::CaseInsensitive) != 0)
        return false;
    // Called only for a target that exists, so this is not empty and a missing list folder, whose
    // canonical path is empty, cannot match it.
    const QString folder = QDir(target.absolutePath()).canonicalPath();
    // An empty name is skipped because QDir would take it as the current directory.
    for (const QString& f : folders)
        if (!f.isEmpty() && QDir(f).canonicalPath() == folder)
            return true;
    return false;
}

} // namespace

bool readsAsList(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // Only this much is read, however large the file; a line cut off at the limit is tested as far
    // as it goes.
    const QByteArray head = file.read(kSniffBytes);
    const std::string_view bytes(head.constData(), std::size_t(head.size()));
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        if (isSeparatorLine(bytes.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

SaveTarget saveTargetOf(const QString& chosen, const SaveProtection& protection)
{
    SaveTarget t;
    const QFileInfo info(chosen);
    t.throughLink = info.isSymLink();
    t.path = canonical(chosen);
    const QFileInfo target(t.path);
    t.exists = target.exists();
    const bool isOpenList = !protection.openList.isEmpty() && t.exists && canonical(protection.openList) == t.path;
    // The cheap checks on names come first, so the file is opened only when they have not already
    // refused it.
    if (isOpenList || (t.exists && (inListFolder(target, protection.listFolders) || readsAsList(t.path))))
        t.refusal = QCoreApplication::translate("tavo::TopicExport",
            "\"%1\" is a list file: a topic is never saved over a list. Choose another name.")
                        .arg(QDir::toNativeSeparators(t.path));
    return t;
}

} // namespace tavo
