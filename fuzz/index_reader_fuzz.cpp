// Reading an index file: its lines, the cutting rule, the numbers of a
// record and reading a topic at the record's offset, each against a plain
// version written here; then the whole file loaded as a list's current
// index, trusted only where it fits the text, and the scan's own table.

#include "text/decimal.h"
#include "catalogue/index_fit.h"
#include "catalogue/index_format.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_kind.h"
#include "catalogue/list_text.h"
#include "text/lines.h"
#include "catalogue/topic_bytes.h"
#include "fuzz_support.h"
#include "platform/dir_entry.h"
#include "platform/io_error.h"
#include "platform/random_access_file.h"

#include <optional>
#include <string>

using namespace tavo;

namespace {

// Lines end at CR LF, a lone CR or a lone LF; no empty line after a final end.
std::vector<std::string_view> plainIndexLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(begin, i - begin));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            begin = i + 1;
        }
    }
    if (begin < text.size())
        lines.push_back(text.substr(begin));
    return lines;
}

// `count` characters from the 1-based `start`; empty for a count below 1 or a start outside the line.
std::string mid(std::string_view line, std::int64_t start, std::int64_t count)
{
    if (count < 1 || start < 1 || start > std::int64_t(line.size()))
        return {};
    return std::string(line.substr(std::size_t(start - 1), std::size_t(count)));
}

std::int64_t positionOf(std::string_view line, char c)
{
    const std::size_t at = line.find(c);
    return at == std::string_view::npos ? 0 : std::int64_t(at) + 1;
}

TopicFields plainCut(std::string_view line)
{
    const std::int64_t p20 = positionOf(line, '\x14'), p21 = positionOf(line, '\x15'), p22 = positionOf(line, '\x16'),
                       p23 = positionOf(line, '\x17'), p31 = positionOf(line, '\x1f');
    TopicFields r;
    r.identifier = mid(line, 1, p20 - 1);
    r.category = mid(line, p20 + 1, 1);
    r.offset = mid(line, p21 + 1, p22 - p21 - 1);
    r.length = mid(line, p22 + 1, p23 - p22 - 1);
    r.title = mid(line, p31 + 1, std::int64_t(line.size()) - p31);
    return r;
}

// An optional sign, then one or more digits, within 32 bits.
std::optional<std::int32_t> plainNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::int64_t(1) << 31)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return std::int32_t(value);
}

void checkTopicRead(const RandomAccessFile& list, std::string_view listBytes, const TopicStore& store, std::size_t row)
{
    const TopicFields fields = store.fields(row);
    const auto offset = plainNumber(fields.offset);
    const auto length = plainNumber(fields.length);
    FUZZ_CHECK(parseDecimal32(fields.offset) == offset);
    FUZZ_CHECK(parseDecimal32(fields.length) == length);
    const bool inRange = offset && length && *offset >= 0 && *length >= 0
        && std::int64_t(*offset) + *length <= std::int64_t(listBytes.size());
    try {
        const std::string bytes = readTopicBytes(list, store, row);
        FUZZ_CHECK(inRange);
        FUZZ_CHECK(bytes == listBytes.substr(std::size_t(*offset), std::size_t(*length)));
    } catch (const NumberError&) {
        FUZZ_CHECK(!offset || !length);
    } catch (const IoError&) {
        FUZZ_CHECK(offset && length && !inRange);
    }
}

// The fit rule over the records as cut: numbers that do not read are
// skipped; the others stand in order, apart, within the list.
bool plainFits(const std::vector<TopicFields>& records, std::int64_t size)
{
    std::int64_t end = 0;
    for (const TopicFields& r : records) {
        const auto offset = parseDecimal32(r.offset);
        const auto length = parseDecimal32(r.length);
        if (!offset || !length)
            continue;
        if (*offset < 0 || *length < 0 || *offset < end || std::int64_t(*offset) + *length > size)
            return false;
        end = std::int64_t(*offset) + *length;
    }
    return true;
}

// A line of an index's form: the first 0x14, 0x15, 0x16 and 0x17 stand in
// that order, and the numbers between them read.
bool plainFormed(std::string_view line)
{
    const std::int64_t p20 = positionOf(line, '\x14'), p21 = positionOf(line, '\x15'), p22 = positionOf(line, '\x16'),
                       p23 = positionOf(line, '\x17');
    if (p20 == 0 || p21 <= p20 || p22 <= p21 || p23 <= p22)
        return false;
    return plainNumber(mid(line, p21 + 1, p22 - p21 - 1)) && plainNumber(mid(line, p22 + 1, p23 - p22 - 1));
}

// No line of that form: no index at all.
bool plainIsIndex(const std::vector<std::string_view>& lines)
{
    if (lines.empty())
        return true;
    for (std::string_view line : lines)
        if (plainFormed(line))
            return true;
    return false;
}

// The last readable record ends where the text ends: at its end or at a
// byte 26, after at most one line end. No records fit only an empty text.
bool plainTailFits(const std::vector<TopicFields>& records, std::string_view text)
{
    if (records.empty())
        return text.empty();
    std::optional<std::int64_t> end;
    for (auto r = records.rbegin(); r != records.rend() && !end; ++r) {
        const auto offset = plainNumber(r->offset);
        const auto length = plainNumber(r->length);
        if (offset && length)
            end = std::int64_t(*offset) + *length;
    }
    if (!end)
        return true;
    std::string_view tail = text.substr(std::size_t(*end));
    if (tail.substr(0, 2) == "\r\n")
        tail.remove_prefix(2);
    else if (!tail.empty() && (tail[0] == '\r' || tail[0] == '\n'))
        tail.remove_prefix(1);
    return tail.empty() || tail[0] == '\x1a';
}

// Every readable record past offset 0 starts right after a separator line
// that starts a line and ends at a line end, at a byte 26 or at the text's end.
bool plainAllFollowSeparators(const std::vector<TopicFields>& records, std::string_view text, bool entries)
{
    for (const TopicFields& r : records) {
        const auto offset = plainNumber(r.offset);
        if (!offset || !plainNumber(r.length) || *offset <= 0)
            continue;
        const std::size_t at = std::size_t(*offset);
        std::size_t end = at;
        const bool atTextEnd = at == text.size() || text[at] == '\x1a';
        if (text[at - 1] == '\r' && at < text.size() && text[at] == '\n')
            return false;
        if (entries) {
            // A list read as entries: a topic need only start a line.
            if (text[at - 1] != '\n' && text[at - 1] != '\r')
                return false;
            continue;
        }
        if (text[end - 1] == '\n' || text[end - 1] == '\r')
            end -= end >= 2 && text[end - 2] == '\r' && text[end - 1] == '\n' ? 2 : 1;
        else if (!atTextEnd)
            return false;
        std::size_t start = end;
        while (start > 0 && text[start - 1] != '\n' && text[start - 1] != '\r')
            --start;
        if (!isSeparatorLine(text.substr(start, end - start)))
            return false;
    }
    return true;
}

// The kind as the list's reader sees it: its text ends at the first byte 26,
// and every line that starts within the recognition bytes is read whole.
ListKind plainListKind(std::string_view text)
{
    const std::string_view body = text.substr(0, text.find('\x1a'));
    std::size_t end = 0;
    while (end < body.size() && end < kRecognitionBytes) {
        const std::size_t lineEnd = body.find_first_of("\r\n", end);
        if (lineEnd == std::string_view::npos) {
            end = body.size();
            break;
        }
        end = lineEnd + (body[lineEnd] == '\r' && lineEnd + 1 < body.size() && body[lineEnd + 1] == '\n' ? 2 : 1);
    }
    return recogniseListKind(body.substr(0, end));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string listPath = fuzz::scratchDir() + "/index.lst";
    static const std::string indexPath = indexPathFor(listPath);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string_view> lines = splitLines(text);
    FUZZ_CHECK(lines == plainIndexLines(text));
    std::vector<TopicFields> expected;
    NumberTextStore numberTexts;
    for (std::string_view line : lines) {
        expected.push_back(plainCut(line));
        FUZZ_CHECK(fieldsOf(cutIndexLine(line, numberTexts)) == expected.back());
    }
    const auto cut = storeOfFields(expected);

    // The index's own bytes serve as the list, so offsets and lengths meet
    // a file of about their size.
    fuzz::writeFile(listPath, text);
    RandomAccessFile list;
    FUZZ_CHECK(list.open(listPath));
    for (std::size_t row = 0; row < cut->size(); ++row)
        checkTopicRead(list, text, *cut, row);
    list.close();

    fuzz::writeFile(indexPath, text);
    const auto listEntry = lookUpEntry(listPath);
    FUZZ_CHECK(listEntry && stampFile(indexPath, *listEntry));
    fuzz::SilentFeedback feedback;
    ListCatalogue catalogue(feedback);
    catalogue.setListPath(listPath);
    // An index that does not fit its list is stale and the list is scanned.
    const bool fits = indexFitsList(lines, std::int64_t(text.size()));
    FUZZ_CHECK(fits == (plainIsIndex(lines) && plainFits(expected, std::int64_t(text.size()))));
    // Nor one whose records do not stand where the text puts topics: the
    // tail is checked exactly, a sample of the separators.
    bool textFits = false;
    if (fits) {
        FUZZ_CHECK(list.open(listPath));
        const bool entries = plainListKind(text) != ListKind::Separated;
        textFits = indexFitsListText(*cut, list, entries);
        const bool tail = plainTailFits(expected, text);
        FUZZ_CHECK(!textFits || tail);
        if (plainAllFollowSeparators(expected, text, entries))
            FUZZ_CHECK(textFits == tail);
        list.close();
    }
    const bool trusted = fits && textFits;
    FUZZ_CHECK(catalogue.fill(false) == (trusted ? ListCatalogue::Source::IndexFile : ListCatalogue::Source::Scan));
    if (trusted) {
        FUZZ_CHECK(fieldsOf(catalogue.topics()) == expected);
    } else {
        // A scan's own table always fits the text it came from.
        FUZZ_CHECK(list.open(listPath));
        FUZZ_CHECK(indexFitsListText(catalogue.topics(), list, catalogue.kind() != ListKind::Separated));
    }
    return 0;
}
