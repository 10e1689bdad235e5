#include "bookmarks/bookmark_place.h"

#include <algorithm>
#include <cstdlib>

namespace tavo {

std::optional<std::size_t> findBookmarkedTopic(const TopicTable& table, const Bookmark& bookmark)
{
    auto matches = [&](const TopicRecord& r) { return r.identifier == bookmark.identifier && r.title == bookmark.title; };
    const auto at = std::lower_bound(table.begin(), table.end(), bookmark.offset,
        [](const TopicRecord& r, std::int32_t offset) { return r.offset < offset; });
    if (at != table.end() && at->offset == bookmark.offset && matches(*at))
        return std::size_t(at - table.begin());
    std::optional<std::size_t> best;
    std::int64_t bestDistance = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!matches(table[i]))
            continue;
        const std::int64_t distance = std::llabs(std::int64_t(table[i].offset) - bookmark.offset);
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace tavo
