#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

namespace tavo {

class LiteralFinder;

struct FulltextOptions {
    bool matchCase = false;
    bool wholeWords = false;
    bool regularExpression = false;

    bool operator==(const FulltextOptions&) const = default;
};

// One occurrence: [begin, end) in the searched text. An empty one has begin == end.
struct FulltextMatch {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The search text compiled once for a whole search. Hits never span a line
// break: a literal text that holds one is refused, and a regular expression
// never matches one.
class FulltextPattern {
public:
    // An unusable pattern has `error()` set, the message shown under the field.
    FulltextPattern(std::string_view text, FulltextOptions options);
    ~FulltextPattern();
    FulltextPattern(FulltextPattern&&) noexcept;
    FulltextPattern& operator=(FulltextPattern&&) noexcept;

    bool usable() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    const FulltextOptions& options() const { return m_options; }
    // True when the pattern can match without taking a byte (a regular
    // expression such as "x*"): such a match counts once per line at most.
    bool matchesEmpty() const { return m_matchesEmpty; }

    // The first occurrence in `text` that starts at or after `from`, the
    // whole-word rule applied; false when there is none. `text` must start at
    // a line start: a regular expression's ^ and \b look at what precedes `from`.
    bool find(std::string_view text, std::size_t from, FulltextMatch& match) const;

    // The text as `find` should be given it. A regular expression's ^ and $
    // know only LF as a line's end, so where a line ends in a lone CR the
    // text is copied into `scratch` with those CRs made LFs: the same length,
    // so every offset of a match holds for `text` too.
    // `loneCrFrom`: where the first lone CR of `text` may be, npos where the
    // caller knows there is none (cutBlock).
    std::string_view forMatching(std::string_view text, std::string& scratch, std::size_t loneCrFrom = 0) const;
    // Whether forMatching looks at lone CRs at all: a literal text needs no copy.
    bool readsLoneCrs() const { return m_regex != nullptr; }

private:
    bool findRaw(std::string_view text, std::size_t from, FulltextMatch& match) const;

    FulltextOptions m_options;
    std::string m_error;
    bool m_matchesEmpty = false;
    bool m_lineByLine = false;
    std::unique_ptr<LiteralFinder> m_literal;
    std::unique_ptr<re2::RE2> m_regex;
    std::unique_ptr<LiteralFinder> m_required; // a text every match of m_regex holds
};

// Longer texts are refused: nobody types them, and a regular expression of
// that size costs memory and compile time out of proportion.
inline constexpr std::size_t kMaxPatternBytes = 64 * 1024;

} // namespace tavo
