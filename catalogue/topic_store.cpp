/*
 * Keeps a topic table as index text plus one small row per topic, which holds the line's start and
 * two numbers; identifier and title are found again in the line when asked for. A row can also be
 * loose: it then points to a full record in m_loose. Rows come from cutLine, appendTopic and
 * append, and appendPieces joins stores built apart. m_lastLineEnd has to follow the last line of
 * text, as the other line ends are derived from the next row's start.
 */
#include "catalogue/topic_store.h"

#include "catalogue/index_format.h"
#include "catalogue/index_fit.h"
#include "catalogue/piece_threads.h"
#include "platform/line_breaks.h"

#include <algorithm>
#include <cstring>

namespace tavo {

namespace {

bool isSeparatorByte(char c)
{
    return (c >= '\x14' && c <= '\x17') || c == '\x1f';
}

bool holdsSeparatorByte(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), isSeparatorByte);
}

std::size_t decimalDigits(std::uint32_t v)
{
    std::size_t n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// The start of the line after the line end at `p`.
const char* nextLine(const char* p, const char* end)
{
    if (p < end && *p == '\r' && p + 1 < end && p[1] == '\n')
        return p + 2;
    return p < end ? p + 1 : p;
}

} // namespace

TopicStore::~TopicStore()
{
    m_text.letGo();
    m_rows.letGo();
}

std::size_t TopicStore::lineEnd(std::size_t i) const
{
    if (i + 1 == m_rows.size())
        return m_lastLineEnd;
    // With the next line at 40, a CR LF at 38 gives 38 and a lone LF at 39 gives 39.
    const std::size_t next = m_rows[i + 1].line;
    const char* t = m_text.data();
    // The line end before the next line: CR LF, or one CR or LF.
    return next - (t[next - 1] == '\n' && next >= 2 && t[next - 2] == '\r' ? 2 : 1);
}

std::string_view TopicStore::identifier(std::size_t i) const
{
    const Row& r = m_rows[i];
    if (isLoose(r))
        return loose(r).identifier;
    const char* start = m_text.data() + r.line;
    // In a plain row the first byte 20 comes right after the identifier: cutLine stops there, and
    // appendTopic makes a row loose if its identifier holds one.
    const void* mark = std::memchr(start, '\x14', lineEnd(i) - r.line);
    return { start, std::size_t(static_cast<const char*>(mark) - start) };
}

// Counts its way to the title: the six fixed bytes are the category and five separators.
// Identifier "ab", offset 120 and length 45 put it 2 + 6 + 3 + 2 = 13 bytes into the line.
std::string_view TopicStore::title(std::size_t i) const
{
    const Row& r = m_rows[i];
    if (isLoose(r))
        return loose(r).title;
    // The line is as the writer lays it out, with numbers in plain form.
    const std::size_t from = r.line + identifier(i).size() + 6 + decimalDigits(std::uint32_t(r.offset))
        + decimalDigits(std::uint32_t(r.length));
    return { m_text.data() + from, lineEnd(i) - from };
}

std::string TopicStore::offsetText(std::size_t i) const
{
    const Row& r = m_rows[i];
    return isLoose(r) ? loose(r).offsetText() : std::to_string(r.offset);
}

std::string TopicStore::lengthText(std::size_t i) const
{
    const Row& r = m_rows[i];
    return isLoose(r) ? loose(r).lengthText() : std::to_string(r.length);
}

TopicFields TopicStore::fields(std::size_t i) const
{
    return { std::string(identifier(i)), std::string(title(i)), std::string(category(i)), offsetText(i), lengthText(i) };
}

std::size_t TopicStore::firstAtOrAfter(std::int64_t at) const
{
    // Halving works only if offsets never fall from row to row; size() comes back when every
    // offset is below `at`.
    std::size_t low = 0, high = m_rows.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (std::int64_t(offset(mid)) < at)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void TopicStore::reserve(std::size_t rows, std::size_t textBytes)
{
    m_rows.reserve(rows);
    m_categories.reserve(rows);
    if (textBytes)
        m_text.reserve(textBytes);
}

void TopicStore::appendLoose(std::uint32_t line, const TopicRecord& record)
{
    // The length of -1, which a plain row from cutLine never has, marks the row as loose, and the
    // offset field holds the record's place in m_loose, taken before the record is added.
    m_rows.push_back(Row { line, std::int32_t(m_loose.size()), -1 });
    m_loose.push_back(record);
    m_categories.push_back(record.category);
}

void TopicStore::append(const TopicRecord& record)
{
    // No text is added: the row gets the current text end as its line, which still bounds the line
    // before it. The record's views are kept, not copied, so their text must live as long as the
    // store.
    appendLoose(std::uint32_t(std::min<std::size_t>(m_text.size(), kMaxIndexText)), record);
}

bool TopicStore::appendTopic(std::string_view identifier, char category, std::int32_t offset, std::int32_t length,
    std::string_view title)
{
    TopicRecord record;
    record.identifier = identifier;
    record.title = title;
    record.offset = offset;
    record.length = length;
    record.category = category;
    record.hasCategory = true;
    const std::size_t start = m_text.size();
    const std::size_t room = indexLineCapacity(record);
    if (room > kMaxIndexText - start)
        return false;
    char* const at = m_text.extend(room);
    const std::size_t used = std::size_t(writeIndexLine(record, at) - at);
    m_text.truncate(start + used);
    m_lastLineEnd = m_text.size() - 2;
    if (isSeparatorByte(category) || holdsSeparatorByte(identifier)) {
        // The line holds them as blanks; the row keeps them as they are.
        record.identifier = m_arena.copy(identifier);
        record.title = m_arena.copy(title);
        appendLoose(std::uint32_t(start), record);
        return true;
    }
    m_rows.push_back(Row { std::uint32_t(start), offset, length });
    m_categories.push_back(category);
    return true;
}

bool TopicStore::appendPieces(std::vector<TopicStore>& pieces)
{
    struct Place {
        std::size_t text;
        std::size_t row;
        std::int32_t loose;
    };
    if (pieces.empty())
        return true;
    std::vector<Place> places;
    Place end { m_text.size(), m_rows.size(), std::int32_t(m_loose.size()) };
    for (const TopicStore& piece : pieces) {
        places.push_back(end);
        // Sizes are summed and checked first, so on false the store has not been changed.
        if (piece.m_text.size() > kMaxIndexText - end.text)
            return false;
        end.text += piece.m_text.size();
        end.row += piece.m_rows.size();
        end.loose += std::int32_t(piece.m_loose.size());
    }
    m_text.extend(end.text - m_text.size());
    char* const textBase = m_text.data();
    const std::size_t rowsBefore = m_rows.size();
    // Shifted back by rowsBefore so that at.row, which counts from the table's start, can be added
    // directly.
    Row* const rowBase = m_rows.extend(end.row - rowsBefore) - rowsBefore;
    m_categories.resize(end.row);
    char* const categoryBase = m_categories.data();
    // Fresh pages to fill: each piece's on a thread of its own.
    auto copy = [&](std::size_t k) {
        const TopicStore& piece = pieces[k];
        const Place& at = places[k];
        std::memcpy(textBase + at.text, piece.m_text.data(), piece.m_text.size());
        Row* into = rowBase + at.row;
        for (Row r : piece.m_rows) {
            r.line += std::uint32_t(at.text);
            if (isLoose(r))
                r.offset += at.loose;
            *into++ = r;
        }
        std::copy(piece.m_categories.begin(), piece.m_categories.end(), categoryBase + at.row);
    };
    // All room is made by now and the target ranges do not overlap, so the copies need no lock.
    // The loose records follow one piece after the other, in the order counted above.
    runPieces(pieces.size(), copy);
    for (TopicStore& piece : pieces) {
        m_loose.insert(m_loose.end(), piece.m_loose.begin(), piece.m_loose.end());
        m_arena.adopt(std::move(piece.m_arena));
    }
    for (std::size_t k = pieces.size(); k-- > 0;) {
        // A piece without rows has no last line; if all are so, the old value stands.
        if (!pieces[k].m_rows.empty()) {
            m_lastLineEnd = places[k].text + pieces[k].m_lastLineEnd;
            break;
        }
    }
    pieces.clear();
    return true;
}

// Cuts the line at p, which has to point into m_text, adds its row and gives the start of the next
// line. A line in the writer's exact layout becomes a plain row; for any other, cutIndexLine makes
// a loose record.
const char* TopicStore::cutLine(const char* p, const char* end, bool& formed)
{
    const char* const begin = p;
    const std::uint32_t line = std::uint32_t(p - m_text.data());
    // The line as the writer lays it out (as cutIndexLine's first case
    // reads it): the numbers are read while their ends are sought.
    while (p < end) {
        const char c = *p;
        if (static_cast<unsigned char>(c) <= 0x1f && (isSeparatorByte(c) || c == '\r' || c == '\n'))
            break;
        ++p;
    }
    if (end - p >= 3 && p[0] == '\x14' && !isSeparatorByte(p[1]) && p[1] != '\r' && p[1] != '\n' && p[2] == '\x15') {
        // Plain: 1 to 10 digits, no leading zero, at most 2^31 - 1 (what the
        // writer writes for any offset and length below kMaxListSize).
        auto number = [&](const char* from, const char*& to, std::uint32_t& value) {
            std::uint64_t v = 0;
            to = from;
            // Stopping at 11 digits keeps v far from overflow, and 11 digits are then refused:
            // 2147483647 passes, 2147483648 and "07" do not.
            while (to < end && to - from < 11 && static_cast<unsigned char>(*to - '0') < 10) {
                v = v * 10 + static_cast<unsigned char>(*to - '0');
                ++to;
            }
            const std::ptrdiff_t digits = to - from;
            value = std::uint32_t(v);
            return digits >= 1 && digits <= 10 && (*from != '0' || digits == 1) && v <= 0x7FFFFFFFu;
        };
        const char* q = nullptr;
        const char* r = nullptr;
        std::uint32_t offset = 0, length = 0;
        // No row is added until all of this holds, so a line that fails can still go the loose
        // way.
        if (number(p + 3, q, offset) && q < end && *q == '\x16' && number(q + 1, r, length) && end - r >= 2 && r[0] == '\x17'
            && r[1] == '\x1f') {
            const char* const lineEnd = findLineBreak<false>(r + 2, end);
            Row& row = m_rows.emplace_back();
            row.line = line;
            row.offset = std::int32_t(offset);
            row.length = std::int32_t(length);
            m_categories.push_back(p[1]);
            m_lastLineEnd = std::size_t(lineEnd - m_text.data());
            formed = true;
            return nextLine(lineEnd, end);
        }
    }
    const char* const lineEnd = findLineBreak<false>(p, end);
    const std::string_view text(begin, std::size_t(lineEnd - begin));
    // A flag already true stays true, and the test is spared.
    if (!formed)
        formed = hasIndexLineForm(text);
    appendLoose(line, cutIndexLine(text, m_numberTexts));
    m_lastLineEnd = std::size_t(lineEnd - m_text.data());
    return nextLine(lineEnd, end);
}

std::vector<TopicFields> fieldsOf(const TopicStore& store)
{
    std::vector<TopicFields> fields;
    fields.reserve(store.size());
    for (std::size_t i = 0; i < store.size(); ++i)
        fields.push_back(store.fields(i));
    return fields;
}

std::shared_ptr<TopicStore> storeOfFields(const std::vector<TopicFields>& rows)
{
    auto store = std::make_shared<TopicStore>();
    store->reserve(rows.size());
    for (const TopicFields& f : rows) {
        TextArena& text = store->text();
        // Copies in the store's own arena free the result from `rows`; each row is loose, as
        // append writes no index line.
        store->append(recordOfTexts(text.copy(f.identifier), text.copy(f.title), text.copy(f.category), text.copy(f.offset),
            text.copy(f.length), store->numberTextStore()));
    }
    return store;
}

} // namespace tavo
