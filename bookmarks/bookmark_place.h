#pragma once

#include "bookmarks/bookmark.h"
#include "catalogue/topic_store.h"

#include <optional>

namespace tavo {

// The row of the table that holds a bookmark's topic: the one at its offset
// when identifier and title still match there, else the one with that
// identifier and title nearest to the offset (the list was edited, or
// another release opened). Nothing when no topic matches: the bookmark
// never leads to another topic.
std::optional<std::size_t> findBookmarkedTopic(const TopicStore& table, const Bookmark& bookmark);

} // namespace tavo
