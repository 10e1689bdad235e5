#pragma once

#include "platform/list_parts.h"

#include "fulltext/fulltext_pattern.h"
#include "fulltext/fulltext_search.h"

#include <cstdint>
#include <string>

namespace tavo {

// What tavolist grep --count prints of a list: its lines with a hit and
// the hits, as grepListFile would give them one by one.
struct GrepCount {
    std::int64_t lines = 0;
    std::int64_t hits = 0;
};

// Counts without placing a hit in its topic and line: only whether it is in
// a separator line, and whether its line was counted already, is asked.
FulltextOutcome countListFile(const std::string& path, const FulltextPattern& pattern, GrepCount& count);
// The list's files as given: a set of parts as one list, a part alone.
FulltextOutcome countListFile(const ListFiles& files, const FulltextPattern& pattern, GrepCount& count);

} // namespace tavo
