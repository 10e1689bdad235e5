#pragma once

#include "fulltext/fulltext_pattern.h"
#include "fulltext/fulltext_search.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

// A hit as tavolist grep prints it: the topic by its identifier.
struct GrepHit {
    std::string_view identifier;
    std::uint32_t line = 0; // within the topic; its first line is 1
    std::string_view text;  // the line, without its line break
    std::uint32_t column = 0;
    std::uint32_t length = 0;
    // Where the topic's text starts in the list, as its record's offset.
    std::int64_t topicOffset = 0;
};

class GrepSink {
public:
    virtual ~GrepSink() = default;
    // Valid only during the call. False stops the search.
    virtual bool hit(const GrepHit& hit) = 0;
};

// Every hit of `pattern` in the topics of the list at `path`, found in one
// reading of the list alone: its topics are found as a scan finds them
// (separator lines, the "[List Info]" header, a list without separators as
// one topic named after its file, a byte 26 ending the text), so no table
// and no index file is read or written. A glossary or an errata list, which
// have no separators, is searched through its table, made in memory. The hits, their identifiers and line
// numbers are those of searchListTopics over the list's table.
// A part of a list published in parts is read with its set (listFilesOf),
// unless given as a single file.
FulltextOutcome grepListFile(const std::string& path, const FulltextPattern& pattern, GrepSink& sink);
FulltextOutcome grepListFile(const ListFiles& files, const FulltextPattern& pattern, GrepSink& sink);

} // namespace tavo
