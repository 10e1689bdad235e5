// Scanning a list file into the master topic table and its index file.

#include "catalogue/busy_scope.h"
#include "catalogue/index_writer.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "platform/io_error.h"
#include "platform/line_reader.h"
#include "text/ascii_case.h"

#include <charconv>
#include <limits>

namespace tavo {

namespace {

void assignDecimal(std::string& field, std::int64_t value)
{
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    field.assign(digits, end);
}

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
    assignDecimal(record.length, length);
    index.line(record);
    m_marks.markCategory(record.category);
}

void ListCatalogue::ScanListFile(bool dontUseIndexFile)
{
    BusyScope busy(m_feedback, listName(),
        dontUseIndexFile ? "Loading topic titles from list..." : "Creating new indexfile for list...");
    m_marks.clear();

    LineReader reader;
    if (m_listEntry.size > kMaxListSize || !reader.open(m_listPath)) {
        m_feedback.showWarning(Warning::ListUnloadable);
        return;
    }

    IndexWriter index;
    if (!dontUseIndexFile && (m_indexIsTheList || !index.start(m_indexPath)))
        m_feedback.showWarning(Warning::IndexUncreatable);

    // The pending topic is the table's last row; its record is complete, and
    // its index line written, once its length is known.
    TopicTable table;
    table.reserve(std::size_t(m_listEntry.size / 512) + 16);
    std::int64_t pendingOffset = 0;
    std::int64_t offset = 0;
    bool awaitingTitle = false;
    bool sawSeparator = false;
    int lastLineEnd = 0;
    ScanProgress progress(m_listEntry.size);

    try {
        std::string_view line;
        int lineEnd = 0;
        while (reader.next(line, lineEnd)) {
            const std::int64_t lineStart = offset;
            offset += std::int64_t(line.size()) + lineEnd;
            lastLineEnd = lineEnd;
            if (offset > kMaxListSize)
                throw IoError(ioErrorText("Too large for its index (2 GiB or more):", m_listPath));
            m_feedback.setBusyProgress(progress.at(offset));

            if (isSeparatorLine(line)) {
                if (!sawSeparator) {
                    sawSeparator = true;
                    TopicRecord& info = table.emplace_back();
                    info.identifier = kListInfoIdentifier;
                    info.category = "!";
                    info.offset = "0";
                    pendingOffset = 0;
                }
                // A topic still waiting for its title has no text: its row is reused.
                if (!awaitingTitle) {
                    AddTopicRecord(table.back(), lineStart - pendingOffset, index);
                    table.emplace_back();
                }
                TopicRecord& topic = table.back();
                topic.category.assign(1, line[8]);
                separatorIdentifier(line, topic.identifier);
                pendingOffset = offset;
                assignDecimal(topic.offset, offset);
                if (topic.category[0] != '!') {
                    makeTitle(line, topic.title);
                    awaitingTitle = true;
                } else {
                    topic.title.clear();
                }
            } else if (awaitingTitle) {
                makeTitle(line, table.back().title);
                awaitingTitle = false;
            }
        }

        if (!sawSeparator) {
            TopicRecord& whole = table.emplace_back();
            whole.identifier = upperAscii(listName());
            whole.category = "-";
            whole.offset = "0";
            AddTopicRecord(whole, offset - lastLineEnd, index);
        } else {
            AddTopicRecord(table.back(), offset - pendingOffset, index);
        }
        reader.close();
        index.end(m_listEntry);
    } catch (...) {
        index.abandon();
        throw;
    }

    m_topics.swap(table);
    BuildCategorySelector();
    UpdateListStatus();
}

} // namespace tavo
