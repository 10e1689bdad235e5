#pragma once

#include <cstdint>
#include <string>

namespace tavo::bench {

// Shape of a generated list. The defaults give a list of the size the viewer
// is built for: about 6 MB, 9,000 topics, CR LF line ends.
struct ListGeneratorOptions {
    std::uint64_t targetBytes = 6u * 1024u * 1024u;
    int topics = 9000;              // separator lines; a scan adds the "[List Info]" record
    std::uint64_t seed = 1;
    // A few topics are far larger than the rest, the largest about this size,
    // so that loading and formatting one big topic can be measured.
    std::uint64_t largestTopicBytes = 200u * 1024u;
    int largeTopics = 4;
    bool crlf = true;
    // Topic sizes as in the real list instead of spread around the average:
    // 91% under 1 KB, the rest mostly a few KB, and one in about 750 of
    // 50-120 KB with 800-3,400 lines. targetBytes, largestTopicBytes and
    // largeTopics are then ignored; the size follows from the topic count
    // (9,000 topics give about 5.7 MB).
    bool realShape = false;
};

struct ListGeneratorResult {
    std::uint64_t bytes = 0;
    int topics = 0;                 // separator lines written
    std::uint64_t lines = 0;
    // The largest topic's text, as a scan records it (offset after its
    // separator line, length up to the next separator line).
    std::string largestIdentifier;
    std::uint64_t largestOffset = 0;
    std::uint64_t largestLength = 0;
};

// Writes a list file of made-up reference text. The same options always give
// the same bytes. Throws std::runtime_error when the file cannot be written.
ListGeneratorResult generateList(const std::string& path, const ListGeneratorOptions& options);

// The same text in memory, for callers that want no file.
std::string generateListText(const ListGeneratorOptions& options, ListGeneratorResult* result = nullptr);

} // namespace tavo::bench
