#include "fulltext/fulltext_pattern.h"

#include "fulltext/line_regex.h"
#include "fulltext/literal_finder.h"
#include "find/topic_search.h"

#include <re2/filtered_re2.h>
#include <re2/re2.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tavo {

namespace {

bool isWordAt(std::string_view text, std::size_t at)
{
    return at < text.size() && isWordCharacter(static_cast<unsigned char>(text[at]));
}

// The bytes as they stand: the lists are Windows-1252, not UTF-8.
RE2::Options regexOptions(const FulltextOptions& options)
{
    RE2::Options o;
    o.set_encoding(RE2::Options::EncodingLatin1);
    o.set_case_sensitive(options.matchCase);
    o.set_never_nl(true);
    o.set_log_errors(false);
    // RE2 refuses what does not fit; a typed pattern never needs more.
    o.set_max_mem(64 << 20);
    return o;
}

// The longest text that every match of `expression` holds, as RE2's
// prefilter finds it, folded to lower case; empty when there is none. Only
// ASCII is taken: the prefilter gives other letters as UTF-8, and folds
// them as Unicode does, where the lists are bytes.
std::string requiredLiteral(const std::string& expression, const RE2::Options& options)
{
    re2::FilteredRE2 filter(3);
    int id = 0;
    if (filter.Add(expression, options, &id) != RE2::NoError)
        return {};
    std::vector<std::string> atoms;
    filter.Compile(&atoms);
    // Too many to try one by one: an alternation of words, of no use here.
    if (atoms.empty() || atoms.size() > 16)
        return {};
    std::string best;
    std::vector<int> others;
    std::vector<int> passed;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const std::string& atom = atoms[i];
        if (atom.size() <= best.size() || std::any_of(atom.begin(), atom.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80 || c == '\n' || c == '\r';
            }))
            continue;
        // Required when the expression cannot pass without it.
        others.clear();
        for (std::size_t j = 0; j < atoms.size(); ++j)
            if (j != i)
                others.push_back(int(j));
        passed.clear();
        filter.AllPotentials(others, &passed);
        if (passed.empty())
            best = atom;
    }
    return best;
}

} // namespace

FulltextPattern::FulltextPattern(std::string_view text, FulltextOptions options)
    : m_options(options)
{
    if (text.empty()) {
        m_error = "Nothing to search for.";
        return;
    }
    if (text.size() > kMaxPatternBytes) {
        m_error = "The search text is too long (at most " + std::to_string(kMaxPatternBytes / 1024) + " KB).";
        return;
    }
    if (!options.regularExpression) {
        if (text.find_first_of("\r\n") != std::string_view::npos) {
            m_error = "The search text holds a line break; hits lie within one line.";
            return;
        }
        m_literal = std::make_unique<LiteralFinder>(text, !options.matchCase);
        return;
    }
    // The text alone first: wrapped, an unbalanced one could close our
    // group and reopen another ("x)|(y").
    {
        const re2::RE2 alone(re2::StringPiece(text.data(), text.size()), regexOptions(options));
        if (!alone.ok()) {
            std::string why = alone.error();
            const std::string::size_type colon = why.find(": ");
            if (colon != std::string::npos && why.compare(colon + 2, std::string::npos, text.data(), text.size()) == 0)
                why.erase(colon);
            m_error = "Not a valid regular expression: " + why + ".";
            return;
        }
    }
    const LineRegex lines = lineRegexOf(text);
    if (!lines.error.empty()) {
        m_error = lines.error;
        return;
    }
    m_lineByLine = lines.endBeforeMore;
    // Multi-line: ^ and $ stand at every line's start and end.
    // Whole words are asked of the expression itself, so that of the ways it
    // can match at a place the one that stands as a word is found. The
    // character before it is no CR: a CR there ends a line (CR LF), and the
    // word would start at its LF.
    const std::string notWord = "[^0-9A-Za-z\\xC0-\\xFF]";
    const std::string notWordBefore = "[^0-9A-Za-z\\xC0-\\xFF\\r]";
    // RE2 (2022-06) speeds up a literal prefix as if it were UTF-8, so a
    // byte above 127 there loses hits ("\xA3\xA3x|\xA3" misses "\xA3"): an
    // empty assertion in front leaves the expression no literal prefix.
    const bool highBytes = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const std::string noPrefix = highBytes ? "(?:\\b|\\B)" : "";
    const std::string wrapped = options.wholeWords
        ? "(?m:(?:^|" + notWordBefore + ")(" + lines.expression + ")(?:" + notWord + "|$))"
        : "(?m:" + noPrefix + "(?:" + lines.expression + "))";
    m_regex = std::make_unique<re2::RE2>(wrapped, regexOptions(options));
    if (!m_regex->ok()) {
        m_error = "Not a valid regular expression: " + m_regex->error() + ".";
        m_regex.reset();
        return;
    }
    // Every match lies within one line and holds this text: only the lines
    // that hold it are given to the expression.
    if (const std::string required = requiredLiteral(wrapped, regexOptions(options)); !required.empty())
        m_required = std::make_unique<LiteralFinder>(required, true);
    re2::StringPiece none;
    m_matchesEmpty = m_regex->Match(re2::StringPiece(), 0, 0, RE2::UNANCHORED, &none, 1);
}

FulltextPattern::~FulltextPattern() = default;
FulltextPattern::FulltextPattern(FulltextPattern&&) noexcept = default;
FulltextPattern& FulltextPattern::operator=(FulltextPattern&&) noexcept = default;

bool FulltextPattern::findRaw(std::string_view text, std::size_t from, FulltextMatch& match) const
{
    if (m_literal) {
        const std::size_t at = m_literal->find(text, from);
        if (at == LiteralFinder::npos)
            return false;
        match = { at, at + m_literal->size() };
        return true;
    }
    if (!m_regex || from > text.size())
        return false;
    re2::StringPiece found[2];
    const int group = m_options.wholeWords ? 1 : 0;
    const re2::StringPiece whole(text.data(), text.size());
    auto matchIn = [&](std::size_t begin, std::size_t end) {
        if (!m_regex->Match(whole, begin, end, RE2::UNANCHORED, found, group + 1))
            return false;
        match.begin = std::size_t(found[group].data() - text.data());
        match.end = match.begin + found[group].size();
        return true;
    };
    if (!m_required)
        return matchIn(from, text.size());
    // The first match from `from` lies on the first line from there that
    // holds the required text, or on a later one. Each candidate line goes
    // to the expression with its line break, so that $ and \b see what ends
    // it, and from its start, or from `from` on the line `from` is in.
    for (std::size_t at = from;;) {
        const std::size_t holds = m_required->find(text, at);
        if (holds == LiteralFinder::npos)
            return false;
        const void* lf = holds > at ? ::memrchr(text.data() + at, '\n', holds - at) : nullptr;
        const std::size_t lineStart = lf ? std::size_t(static_cast<const char*>(lf) - text.data()) + 1 : at;
        const std::size_t lineBreak = text.find('\n', holds);
        const std::size_t lineEnd = lineBreak == std::string_view::npos ? text.size() : lineBreak + 1;
        if (matchIn(lineStart, lineEnd))
            return true;
        if (lineBreak == std::string_view::npos)
            return false;
        at = lineEnd;
    }
}

std::string_view FulltextPattern::forMatching(std::string_view text, std::string& scratch, std::size_t loneCrFrom) const
{
    if (!m_regex || loneCrFrom >= text.size())
        return text;
    std::size_t cr = findLoneCr(text, loneCrFrom);
    if (cr == std::string_view::npos)
        return text;
    scratch.assign(text.data(), text.size());
    for (; cr != std::string_view::npos; cr = findLoneCr(text, cr + 1))
        scratch[cr] = '\n';
    return scratch;
}

bool FulltextPattern::find(std::string_view text, std::size_t from, FulltextMatch& match) const
{
    if (m_regex && m_lineByLine) {
        // Each line alone, without its break, as the pattern reads it.
        const std::size_t before = from == 0 ? std::string_view::npos : text.rfind('\n', from - 1);
        std::size_t lineStart = before == std::string_view::npos ? 0 : before + 1;
        while (lineStart < text.size() || lineStart == 0) {
            const std::size_t lineBreak = text.find('\n', lineStart);
            const std::size_t lineEnd = lineBreak == std::string_view::npos ? text.size() : lineBreak;
            const std::size_t contentEnd = lineEnd > lineStart && text[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
            const std::string_view line = text.substr(lineStart, contentEnd - lineStart);
            const std::size_t at = std::max(from, lineStart) - lineStart;
            if (at <= line.size() && findRaw(line, at, match)) {
                match.begin += lineStart;
                match.end += lineStart;
                return true;
            }
            if (lineBreak == std::string_view::npos)
                return false;
            lineStart = lineBreak + 1;
        }
        return false;
    }
    if (m_regex) {
        while (findRaw(text, from, match)) {
            // A match that ends on a CR took the CR of its line's CR LF (a
            // lone CR is an LF by now): on the line alone it may not match,
            // or match otherwise, so the line alone decides.
            if (match.end == match.begin || text[match.end - 1] != '\r')
                return true;
            const std::size_t lastBreak = match.begin == 0 ? std::string_view::npos : text.rfind('\n', match.begin - 1);
            const std::size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
            const std::size_t lineBreak = text.find('\n', match.begin);
            const std::size_t lineEnd = lineBreak == std::string_view::npos ? text.size() : lineBreak;
            const std::size_t contentEnd = lineEnd > lineStart && text[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
            const std::string_view line = text.substr(lineStart, contentEnd - lineStart);
            if (findRaw(line, std::max(from, lineStart) - lineStart, match)) {
                match.begin += lineStart;
                match.end += lineStart;
                return true;
            }
            if (lineBreak == std::string_view::npos)
                return false;
            from = lineBreak + 1;
        }
        return false;
    }
    while (findRaw(text, from, match)) {
        if (!m_options.wholeWords)
            return true;
        const bool startsWord = match.begin == 0 || !isWordAt(text, match.begin - 1);
        if (startsWord && !isWordAt(text, match.end))
            return true;
        // The next candidate may overlap this one.
        from = match.begin + 1;
    }
    return false;
}
} // namespace tavo
