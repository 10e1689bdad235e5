/*
 * Tries the row at the stored offset first, then scans the whole table.
 */
#include "bookmarks/bookmark_place.h"

#include <algorithm>
#include <cstdlib>

namespace tavo {

std::optional<std::size_t> findBookmarkedTopic(const TopicStore& table, const Bookmark& bookmark)
{
    auto matches = [&](std::size_t r) { return table.identifier(r) == bookmark.identifier && table.title(r) == bookmark.title; };
    const std::size_t at = table.firstAtOrAfter(bookmark.offset);
    // The row found may lie past the offset, or there may be none, so both are checked before the
    // topic is compared.
    if (at != table.size() && table.offset(at) == bookmark.offset && matches(at))
        return at;
    std::optional<std::size_t> best;
    std::int64_t bestDistance = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!matches(i))
            continue;
        const std::int64_t distance = std::llabs(std::int64_t(table.offset(i)) - bookmark.offset);
        // Strictly nearer wins: for offset 100, matches at 90 and 110 are equally far, and the
        // earlier row stays.
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace tavo
