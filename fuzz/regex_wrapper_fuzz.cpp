// The search's wrapping of a regular expression against RE2 run directly on
// each line alone. The first byte chooses case, whole words and the
// pattern's length; the pattern follows, then the text, searched as one
// block the way a list's block is (ending at a line end). Every hit must lie in one line; without
// whole words each line's first hit is the match RE2 gives on the line alone
// and the lines with a hit are the lines RE2 matches; with whole words a hit
// stands as a word in a line RE2 matches.

#include "fuzz_support.h"
#include "fulltext/fulltext_pattern.h"
#include "find/topic_search.h"

#include <re2/re2.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavo;

namespace {

RE2::Options directOptions(bool matchCase)
{
    RE2::Options o;
    o.set_encoding(RE2::Options::EncodingLatin1);
    o.set_case_sensitive(matchCase);
    o.set_never_nl(true);
    o.set_log_errors(false);
    o.set_max_mem(64 << 20);
    return o;
}

bool wordAt(std::string_view line, std::size_t at)
{
    return at < line.size() && isWordCharacter(static_cast<unsigned char>(line[at]));
}

struct LineHit {
    bool any = false;
    std::size_t begin = 0, end = 0; // the first, within the line
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool matchCase = data[0] & 1;
    const bool words = data[0] & 2;
    const std::size_t patternSize = 1 + (data[0] >> 2);
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (rest.size() < patternSize)
        return 0;
    const std::string_view patternText = rest.substr(0, patternSize);
    std::string owned(rest.substr(patternSize));
    owned.resize(std::min(owned.find('\x1a'), owned.size()));
    // Ended by a line break, as a block of the list is but for its last one.
    if (!owned.empty() && owned.back() != '\n' && owned.back() != '\r')
        owned += '\n';
    const std::string_view text = owned;

    const RE2 direct(re2::StringPiece(patternText.data(), patternText.size()), directOptions(matchCase));
    // RE2's literal-prefix speed-up, used only by an unanchored search,
    // mistakes Latin-1 bytes above 127 for UTF-8: such a pattern is tried
    // anchored at each place of the line instead.
    const bool highBytes = std::any_of(patternText.begin(), patternText.end(),
        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const FulltextPattern pattern(patternText, { matchCase, words, true });
    if (!direct.ok()) {
        FUZZ_CHECK(!pattern.usable());
        return 0;
    }
    if (!pattern.usable()) {
        // RE2 takes it alone: only what cannot keep to a line, or a wrapping that outgrows RE2's memory, is refused.
        const bool anyByte = pattern.error().rfind("\\C ", 0) == 0 && patternText.find("\\C") != std::string_view::npos;
        FUZZ_CHECK(anyByte || pattern.error().find("pattern too large") != std::string::npos);
        return 0;
    }

    const std::vector<fuzz::PlainLine> lines = fuzz::splitListPlainly(text);
    std::vector<std::size_t> starts;
    for (const fuzz::PlainLine& l : lines)
        starts.push_back(std::size_t(l.text.data() - text.data()));
    std::vector<LineHit> found(lines.size());

    // As the search runs it: after an empty match the rest of its line is skipped.
    std::string scratch;
    const std::string_view matched = pattern.forMatching(text, scratch);
    FUZZ_CHECK(matched.size() == text.size());
    std::size_t from = 0;
    FulltextMatch match;
    int guard = 0;
    while (from < text.size() && pattern.find(matched, from, match) && match.begin < text.size()) {
        FUZZ_CHECK(match.begin >= from && match.end >= match.begin && match.end <= text.size());
        FUZZ_CHECK(++guard <= int(text.size()) + 1);
        const std::size_t li = std::size_t(std::upper_bound(starts.begin(), starts.end(), match.begin) - starts.begin()) - 1;
        const fuzz::PlainLine& line = lines[li];
        const std::size_t lineBegin = starts[li];
        const std::size_t lineEnd = lineBegin + line.text.size();
        // Within the line, its break not taken.
        FUZZ_CHECK(match.end <= lineEnd);
        if (!found[li].any)
            found[li] = { true, match.begin - lineBegin, match.end - lineBegin };
        if (words) {
            FUZZ_CHECK(match.begin == lineBegin || !wordAt(line.text, match.begin - lineBegin - 1));
            FUZZ_CHECK(!wordAt(line.text, match.end - lineBegin));
        }
        from = match.end == match.begin ? lineEnd + std::size_t(line.endBytes) : match.end;
        if (match.end == match.begin && line.endBytes == 0)
            break;
    }

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const re2::StringPiece line(lines[i].text.data(), lines[i].text.size());
        re2::StringPiece m;
        bool matches = false;
        if (!highBytes)
            matches = direct.Match(line, 0, line.size(), RE2::UNANCHORED, &m, 1);
        for (std::size_t at = 0; highBytes && !matches && at <= line.size(); ++at)
            matches = direct.Match(line, at, line.size(), RE2::ANCHOR_START, &m, 1);
        if (words) {
            if (found[i].any)
                FUZZ_CHECK(matches);
            continue;
        }
        FUZZ_CHECK(matches == found[i].any);
        if (matches) {
            FUZZ_CHECK(std::size_t(m.data() - line.data()) == found[i].begin);
            FUZZ_CHECK(std::size_t(m.data() - line.data()) + m.size() == found[i].end);
        }
    }
    return 0;
}
