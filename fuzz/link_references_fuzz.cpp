// Finding and parsing a topic's references, against plain rules written
// here: every reference lies where it says, in order and apart; a table
// reference is "#" and five digits or a table letter and four; parsing any
// reference, or the go-to box's text, never reads past it.

#include "fuzz_support.h"
#include "links/link_target.h"
#include "links/topic_references.h"
#include "text/lines.h"

#include <cctype>

using namespace tavo;

namespace {

bool plainTableReference(std::string_view text)
{
    auto digits = [&](std::size_t from, std::size_t count) {
        if (text.size() != from + count)
            return false;
        for (std::size_t i = from; i < text.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
                return false;
        return true;
    };
    if (text.size() < 2 || text[0] != '#')
        return false;
    if (std::string_view("PMCFIRS").find(text[1]) != std::string_view::npos)
        return digits(2, 4);
    return digits(1, 5);
}

// The commas outside double quotes split; blanks around each piece go.
std::vector<std::string_view> plainSplit(std::string_view list)
{
    std::vector<std::string_view> pieces;
    std::string current;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i < list.size() && list[i] == '"')
            quoted = !quoted;
        if (i == list.size() || (list[i] == ',' && !quoted)) {
            std::string_view piece = list.substr(start, i - start);
            while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
                piece.remove_prefix(1);
            while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t'))
                piece.remove_suffix(1);
            if (!piece.empty())
                pieces.push_back(piece);
            start = i + 1;
        }
    }
    return pieces;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = topicLines(text);
    int lastLine = -1;
    std::size_t lastEnd = 0;
    for (const TopicReference& r : topicReferences(lines)) {
        FUZZ_CHECK(r.line >= 0 && std::size_t(r.line) < lines.size());
        const std::string_view line = lines[std::size_t(r.line)];
        FUZZ_CHECK(r.length > 0 && r.column + r.length <= line.size());
        FUZZ_CHECK(r.text.data() == line.data() + r.column && r.text.size() == r.length);
        FUZZ_CHECK(r.line > lastLine || r.column >= lastEnd);
        lastLine = r.line;
        lastEnd = r.column + r.length;
        // A table reference in running text is one by the plain rule; on a
        // SeeAlso list any target that starts with '#' counts as one.
        if (r.table)
            FUZZ_CHECK(r.text.front() == '#');
        // After "see", "#00902 at INT 1A/AX=B10Ah" is one target: its table is the part before " at".
        if (r.table && line.substr(0, 8) != "SeeAlso:" && !(line.size() && (line[0] == ' ' || line[0] == '\t')))
            FUZZ_CHECK(plainTableReference(r.text.substr(0, r.text.find(' '))));
        LinkTarget target;
        if (parseLinkTarget(r.text, target)) {
            FUZZ_CHECK(r.text.size() <= kMaxTargetLength);
            FUZZ_CHECK(target.kind != LinkTarget::Kind::Table || plainTableReference("#" + target.table));
        }
    }
    FUZZ_CHECK(splitTargets(text) == plainSplit(text));
    LinkTarget target;
    if (parseGoToText(text, target) && target.kind == LinkTarget::Kind::Topic && target.list != LinkList::Opcodes)
        FUZZ_CHECK(!target.pattern.empty() && target.pattern.size() <= 12);
    return 0;
}
