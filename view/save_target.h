#pragma once

#include <QString>
#include <QStringList>

namespace tavo {

// The lists a saved topic may never replace, beside any file that reads as
// a list: the open list, and every *.LST of the folders given (the list
// folder, the open list's).
struct SaveProtection {
    QString openList;
    QStringList listFolders;
};

// Where a save to `chosen` would write: a symbolic link is followed, as
// editors follow it, and the question names the file it leads to.
struct SaveTarget {
    QString path; // the file replaced, after links
    bool throughLink = false;
    bool exists = false;
    QString refusal; // set when the file is a list: nothing is saved
};

SaveTarget saveTargetOf(const QString& chosen, const SaveProtection& protection);

// Whether the first kilobytes of the file at `path` hold a separator line.
bool readsAsList(const QString& path);

} // namespace tavo
