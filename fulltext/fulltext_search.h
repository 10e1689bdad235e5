#pragma once

#include "catalogue/topic_store.h"
#include "fulltext/fulltext_pattern.h"
#include "platform/list_parts.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

class RandomAccessFile;

// One hit, compact, as a search may gather hundreds of thousands: the topic
// by its place in the table, the line by its number within the topic (its
// first line, the title, is 1) and by the offset in the list of its first
// byte, the hit by its columns in the line's bytes (0 is the first byte).
struct FulltextHit {
    std::uint32_t topicIndex = 0;
    std::uint32_t line = 0;
    std::uint32_t lineOffset = 0;
    std::uint32_t lineLength = 0; // without the line break
    std::uint32_t column = 0;
    std::uint32_t length = 0; // 0 for an empty match

    bool operator==(const FulltextHit&) const = default;
};

// Where the hits go, as they are found.
class FulltextSink {
public:
    virtual ~FulltextSink() = default;
    // The hit and the line's bytes, valid only during the call. False stops the search.
    virtual bool hit(const FulltextHit& hit, std::string_view line) = 0;
};

enum class FulltextEnd {
    Done,
    Stopped,    // the sink or the cancel flag asked for it
    Changed,    // the list is not the one the table was made of, or changed during the search
    Unreadable, // the list cannot be opened or read
};

struct FulltextOutcome {
    FulltextEnd end = FulltextEnd::Done;
    std::string note; // why it did not end in Done, naming the file
};

// Every hit of `pattern` in the topics of the list at `listPath`, whose table
// `topics` is, in list order. `listSize` is the size the table was made for;
// a list of another size, or one that changes while it is read, stops the
// search with a note. The list is read once, in blocks of a quarter MB that end
// at a line end, and never held whole. `cancel`, when given, is looked at
// between blocks.
// A list published in parts is read from them all, as the catalogue reads it (listFilesOf).
FulltextOutcome searchListTopics(const std::string& listPath, const TopicStore& topics, std::int64_t listSize,
    const FulltextPattern& pattern, FulltextSink& sink, const std::atomic<bool>* cancel = nullptr);
FulltextOutcome searchListTopics(const ListFiles& files, const TopicStore& topics, std::int64_t listSize,
    const FulltextPattern& pattern, FulltextSink& sink, const std::atomic<bool>* cancel = nullptr);

// Up to `want` bytes of the list at `at` (fewer where its bytes end), or -1
// with the failure's text in `error`.
ssize_t readListBlock(const RandomAccessFile& list, char* into, std::size_t want, std::int64_t at, std::string& error);

} // namespace tavo
