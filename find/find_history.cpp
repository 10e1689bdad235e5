/*
 * Puts a search text at the front of a history list and drops the entry pushed out.
 */
#include "find/find_history.h"

namespace tavo {

QStringList withSearchText(QStringList history, const QString& text)
{
    if (history.isEmpty() || history.first() != text)
        history.prepend(text);
    if (history.size() > kFindHistoryLength)
        history.removeAt(kFindHistoryLength);
    return history;
}

} // namespace tavo
