#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

class RandomAccessFile;

// A topic found by a scan whose length is not yet known.
struct ScannedTopic {
    std::string identifier;
    std::string title;
    char category = 0;
    std::int64_t offset = 0;
};

// What a scan of a list with separator lines hands on, in file order.
class SeparatedScanSink {
public:
    virtual ~SeparatedScanSink() = default;
    // A topic, now that its length is known; valid only during the call.
    virtual void topic(const ScannedTopic& topic, std::int64_t length) = 0;
    // The percentage read, at the first line end at or after each offset
    // at which it may have grown (and at the first line's end).
    virtual void progress(int percent) = 0;
};

// Large enough that a read costs little beside its copy, small enough to
// stay in the cache while it is searched.
inline constexpr std::size_t kSeparatedScanBlock = 256 * 1024;

// Scans the text of `file` (`listSize` bytes as stated, for the
// percentages) in one pass: blocks are read into one buffer and searched
// for line starts of dashes; only separator lines and the titles after them
// are cut out. Lines and topics are as a line-by-line reading gives them
// (line ends CR LF, lone CR or LF; a byte 26 ends the text). A list without
// separators is one topic of `wholeListIdentifier`. False, the scan
// stopped, when the text reaches past `maxSize` bytes; throws IoError when
// reading fails. `blockSize` is the bytes of one read.
bool scanSeparatedList(const RandomAccessFile& file, std::int64_t listSize, std::string_view wholeListIdentifier,
    std::int64_t maxSize, SeparatedScanSink& sink, std::size_t blockSize = kSeparatedScanBlock);

// The same scan in up to `sinks.size()` pieces of at least `leastPiece`
// bytes at once, each on a thread of its own (the first on the caller's),
// each handing its topics to its own sink: the topics of the first sinks
// that the result counts, one after the other, are those of the scan of the
// whole, and the percentages go to the first sink once every topic is
// found. Gives 0, the scan stopped, when the text reaches past `maxSize`;
// throws IoError when reading fails.
std::size_t scanSeparatedListInPieces(const RandomAccessFile& file, std::int64_t listSize, std::string_view wholeListIdentifier,
    std::int64_t maxSize, const std::vector<SeparatedScanSink*>& sinks, std::int64_t leastPiece,
    std::size_t blockSize = kSeparatedScanBlock);

} // namespace tavo
