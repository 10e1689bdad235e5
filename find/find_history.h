#pragma once

#include <QString>
#include <QStringList>

namespace tavo {

inline constexpr int kFindHistoryLength = 19;

// The history after a search for `text`: newest first, at most 19 entries.
// Only the newest entry is compared, so a text further down is added again.
QStringList withSearchText(QStringList history, const QString& text);

} // namespace tavo
