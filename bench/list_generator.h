#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavo::bench {

// Shape of a generated list. The defaults give a list of the size the viewer
// is built for: about 6 MB, 9,000 topics, CR LF line ends.
struct ListGeneratorOptions {
    std::uint64_t targetBytes = 6u * 1024u * 1024u;
    int topics = 9000; // separator lines; a scan adds the "[List Info]" record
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
    // References that lead somewhere, in the forms the lists write: SeeAlso
    // targets and running-text "see" targets name topics written before
    // (AH=, AX=, registers, an AX value that only its AH's topic documents,
    // the most general form), table references name tables written before,
    // and some targets come from `foreignTargets` (the folder's other lists).
    bool linkTargets = false;
    std::vector<std::string> foreignTargets;
};

struct ListGeneratorResult {
    std::uint64_t bytes = 0;
    int topics = 0; // separator lines written
    std::uint64_t lines = 0;
    // The largest topic's text, as a scan records it (offset after its
    // separator line, length up to the next separator line).
    std::string largestIdentifier;
    std::uint64_t largestOffset = 0;
    std::uint64_t largestLength = 0;
    // The interrupt identifiers written, when linkTargets is set.
    std::vector<std::string> identifiers;
};

// A folder of lists that refer to each other as the real ones do:
// INTERRUP.LST of `options` (linkTargets set), PORTS.LST, MEMORY.LST,
// CMOS.LST, MSR.LST, I2C.LST and FARCALL.LST, every reference form of the
// lists among their targets. Returns the interrupt list's result.
ListGeneratorResult generateListFolder(const std::string& folder, ListGeneratorOptions options);

// Writes a list file of made-up reference text. The same options always give
// the same bytes. Throws std::runtime_error when the file cannot be written.
ListGeneratorResult generateList(const std::string& path, const ListGeneratorOptions& options);

// The same text in memory, for callers that want no file.
std::string generateListText(const ListGeneratorOptions& options, ListGeneratorResult* result = nullptr);

} // namespace tavo::bench
