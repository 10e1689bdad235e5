/*
 * Decides how a list is to be cut into topics by looking at its first lines. Text in memory is
 * split into lines at once, while files are read line by line up to a byte limit; both end in the
 * same counting of entry shapes. One separator line settles the matter, whatever was counted
 * before it. Failure to open or read gives Separated, the same answer as for text of no known
 * shape.
 */
#include "catalogue/list_kind.h"

#include "catalogue/list_text.h"
#include "platform/line_reader.h"
#include "text/lines.h"

#include <vector>

namespace tavo {

namespace {

bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool startsAtLineStart(std::string_view line)
{
    return !line.empty() && line[0] != ' ' && line[0] != '\t';
}

// Two entries are enough to tell a shape from chance; one could be a
// table that happens to be underlined.
constexpr int kEntriesToRecognise = 2;

ListKind kindOfLines(const std::vector<std::string_view>& lines)
{
    int errataHeadings = 0;
    int glossaryTerms = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isSeparatorLine(lines[i]))
            return ListKind::Separated;
        if (i == 0)
            continue;
        // Of two rules in a row only the first counts, since the line above the second is itself a
        // rule.
        if (isErrataRule(lines[i]) && !isBlank(lines[i - 1]) && !isErrataRule(lines[i - 1]))
            ++errataHeadings;
        // Only a definition's first line counts: a further tab-indented line follows one that
        // starts with a tab. A term on the very first line is not counted, having no blank line
        // above it.
        if (i >= 2 && lines[i].starts_with('\t') && startsAtLineStart(lines[i - 1]) && isBlank(lines[i - 2]))
            ++glossaryTerms;
    }
    // An errata entry's text may hold tab-indented lines after a blank one;
    // a glossary has no rules.
    if (errataHeadings >= kEntriesToRecognise)
        return ListKind::Errata;
    if (glossaryTerms >= kEntriesToRecognise)
        return ListKind::Glossary;
    return ListKind::Separated;
}

} // namespace

bool isErrataRule(std::string_view line)
{
    std::size_t n = 0;
    while (n < line.size() && line[n] == '\xC4')
        ++n;
    // Three C4h bytes and two spaces pass; three and a letter do not.
    return n >= 3 && isBlank(line.substr(n));
}

ListKind recogniseListKind(std::string_view head)
{
    return kindOfLines(splitLines(head));
}

namespace {

ListKind recogniseLines(LineReader& reader)
{
    std::vector<std::string> kept;
    std::string_view line;
    int lineEnd = 0;
    // The limit is tested before each line, so the last one may run past it.
    while (reader.position() < std::int64_t(kRecognitionBytes) && reader.next(line, lineEnd)) {
        if (isSeparatorLine(line))
            return ListKind::Separated;
        kept.emplace_back(line);
    }
    // The views are made only once `kept` has stopped growing, as growth can move the characters
    // of short strings.
    return kindOfLines(std::vector<std::string_view>(kept.begin(), kept.end()));
}

} // namespace

ListKind recogniseListFile(const std::string& path)
{
    return recogniseListFiles({ path });
}

ListKind recogniseListFiles(const std::vector<std::string>& paths)
{
    try {
        LineReader reader;
        return reader.openParts(paths) ? recogniseLines(reader) : ListKind::Separated;
    } catch (...) {
        return ListKind::Separated;
    }
}

ListKind recogniseListFile(const RandomAccessFile& file)
{
    try {
        LineReader reader;
        return reader.open(file) ? recogniseLines(reader) : ListKind::Separated;
    } catch (...) {
        return ListKind::Separated;
    }
}

} // namespace tavo
