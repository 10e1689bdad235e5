// Scanning a list file into the master topic table and its index file.

#include "catalogue/busy_scope.h"
#include "catalogue/index_writer.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "platform/io_error.h"
#include "platform/line_reader.h"
#include "text/ascii_case.h"

#include <algorithm>
#include <limits>

namespace tavo {

namespace {

// Percentages of the list read, worked out only when the next one is due:
// a division and a rounding per line would cost more than the rest of the line.
class ScanProgress {
public:
    explicit ScanProgress(std::int64_t size)
        : m_size(double(size))
    {
        advance();
    }
    int at(std::int64_t offset)
    {
        if (offset >= m_next) {
            m_percent = progressPercent(double(offset), m_size);
            advance();
        }
        return m_percent;
    }
    // The least offset at which the percentage may grow.
    std::int64_t due() const { return m_next; }

private:
    void advance()
    {
        // At or before the offset at which the rounded percentage can next grow.
        m_next = m_percent >= 100 || m_size <= 0 ? std::numeric_limits<std::int64_t>::max()
                                                 : std::int64_t((m_percent + 0.5) * m_size / 100.0);
    }
    double m_size;
    int m_percent = 0;
    std::int64_t m_next = 0;
};

} // namespace

void ListCatalogue::AddTopicRecord(TopicRecord& record, std::int64_t length, IndexWriter& index)
{
    // Offsets stay below kMaxListSize, so every length fits 32 bits.
    record.length = std::int32_t(length);
    index.line(record);
    if (record.hasCategory)
        m_marks.markCategory(record.category);
}

bool ListCatalogue::startScan(LineReader& reader, IndexWriter& index, bool dontUseIndexFile)
{
    m_marks.clear();
    if (m_listEntry.size > kMaxListSize || !reader.open(m_listPath)) {
        m_feedback.showWarning(Warning::ListUnloadable);
        return false;
    }
    if (!dontUseIndexFile && !startIndex(index))
        m_feedback.showWarning(Warning::IndexUncreatable);
    return true;
}

void ListCatalogue::ScanListFile(bool dontUseIndexFile)
{
    if (m_kind != ListKind::Separated) {
        ScanEntryList(dontUseIndexFile);
        return;
    }
    BusyScope busy(m_feedback, listName(),
        dontUseIndexFile ? "Loading topic titles from list..." : "Creating new indexfile for list...");
    LineReader reader;
    IndexWriter index;
    if (!startScan(reader, index, dontUseIndexFile))
        return;

    // The pending topic is the table's last row; its record is complete, and
    // its index line written, once its length is known.
    auto store = std::make_shared<TopicStore>();
    TextArena& text = store->text();
    std::vector<TopicRecord>& table = store->m_records;
    store->reserve(std::size_t(m_listEntry.size / 512) + 16);
    std::int64_t pendingOffset = 0;
    std::int64_t offset = 0;
    bool awaitingTitle = false;
    std::string provisionalTitle;
    bool sawSeparator = false;
    int lastLineEnd = 0;
    ScanProgress progress(m_listEntry.size);

    // Offsets are shown as each one becomes due; lines in between are passed
    // over unsplit unless they may be separators or a title is awaited.
    std::int64_t shownAt = 0;
    auto showProgress = [&](std::int64_t at) {
        if (at > shownAt) {
            shownAt = at;
            m_feedback.setBusyProgress(progress.at(at));
        }
    };
    auto checkSize = [&](std::int64_t at) {
        if (at > kMaxListSize)
            throw IoError(ioErrorText("Too large for its index (2 GiB or more):", m_listPath));
    };

    try {
        std::string_view line;
        int lineEnd = 0;
        for (;;) {
            if (!awaitingTitle) {
                // The first line's end always shows, as its percentage may be the only 0.
                const std::int64_t stopAt = shownAt == 0 ? 1 : std::min(progress.due(), kMaxListSize + 1);
                const int passedEnd = reader.skipLines(stopAt);
                if (passedEnd >= 0) {
                    lastLineEnd = passedEnd;
                    offset = reader.position();
                    checkSize(offset);
                    showProgress(offset);
                }
            }
            if (!reader.next(line, lineEnd))
                break;
            const std::int64_t lineStart = offset;
            offset += std::int64_t(line.size()) + lineEnd;
            lastLineEnd = lineEnd;
            checkSize(offset);
            showProgress(offset);

            if (isSeparatorLine(line)) {
                if (!sawSeparator) {
                    sawSeparator = true;
                    TopicRecord& info = table.emplace_back();
                    info.identifier = kListInfoIdentifier;
                    info.category = '!';
                    info.hasCategory = true;
                    pendingOffset = 0;
                }
                // A topic still waiting for its title has no text: its row is reused.
                if (!awaitingTitle) {
                    AddTopicRecord(table.back(), lineStart - pendingOffset, index);
                    table.emplace_back();
                }
                TopicRecord& topic = table.back();
                topic.category = line[8];
                topic.hasCategory = true;
                topic.identifier = separatorIdentifier(line, text);
                pendingOffset = offset;
                topic.offset = std::int32_t(offset);
                topic.title = {};
                if (topic.category != '!') {
                    // The separator line is the title only of a topic that
                    // the file ends on; until then it costs the arena nothing.
                    provisionalTitle.assign(line);
                    awaitingTitle = true;
                }
            } else if (awaitingTitle) {
                table.back().title = makeTitle(line, text);
                awaitingTitle = false;
            }
        }

        if (!sawSeparator) {
            TopicRecord& whole = table.emplace_back();
            whole.identifier = text.copy(upperAscii(listName()));
            whole.category = '-';
            whole.hasCategory = true;
            AddTopicRecord(whole, offset - lastLineEnd, index);
        } else {
            if (awaitingTitle && table.back().category != '!')
                table.back().title = makeTitle(provisionalTitle, text);
            AddTopicRecord(table.back(), offset - pendingOffset, index);
        }
        reader.close();
        index.end(m_listEntry);
    } catch (...) {
        index.abandon();
        throw;
    }

    for (const TopicRecord& r : table)
        store->m_categories.push_back(r.category);
    adoptTable(std::move(store));
    BuildCategorySelector();
    UpdateListStatus();
}

} // namespace tavo
