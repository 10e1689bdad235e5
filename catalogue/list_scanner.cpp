// Scanning a list file into the master topic table and its index file.

#include "catalogue/busy_scope.h"
#include "catalogue/index_writer.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "catalogue/pending_index.h"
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

void ListCatalogue::addTopic(TopicStore& store, const PendingTopic& topic, std::int64_t length)
{
    // Offsets stay below kMaxListSize, so every length fits 32 bits.
    if (!store.appendTopic(topic.identifier, topic.category, std::int32_t(topic.offset), std::int32_t(length),
            topic.title))
        throw IoError(ioErrorText("Too large for its index (4 GiB of index or more):", m_listPath));
    m_marks.markCategory(topic.category);
}

void ListCatalogue::writeIndex(std::unique_ptr<IndexWriter> index, const SharedTopicStore& store)
{
    if (!index->isStarted())
        return;
    // A set of parts' index is current only while its first line names them as they are.
    if (m_files.isSet())
        index->write(m_partsStamp + "\r\n");
    if (deferIndexWrite) {
        m_pendingIndex = std::make_unique<PendingIndex>(std::move(index), store, m_listEntry);
        return;
    }
    index->write(store->indexText());
    index->end(m_listEntry);
}

bool ListCatalogue::startScan(LineReader& reader, IndexWriter& index, bool dontUseIndexFile)
{
    m_marks.clear();
    if (m_listEntry.size > kMaxListSize || !reader.openParts(m_files.paths)) {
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
    auto index = std::make_unique<IndexWriter>();
    if (!startScan(reader, *index, dontUseIndexFile))
        return;

    // The pending topic's row and index line are added once its length is known.
    auto store = std::make_shared<TopicStore>();
    // About the index of a list of the usual shape: the text grows in place when it is more.
    store->reserve(std::size_t(m_listEntry.size / 512) + 16, std::size_t(m_listEntry.size / 8) + 4096);
    PendingTopic topic;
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
                    topic.identifier = kListInfoIdentifier;
                    topic.category = '!';
                    topic.offset = 0;
                    topic.title.clear();
                }
                // A topic still waiting for its title has no text: it is replaced.
                if (!awaitingTitle)
                    addTopic(*store, topic, lineStart - topic.offset);
                topic.category = line[8];
                separatorIdentifier(line, topic.identifier);
                topic.offset = offset;
                topic.title.clear();
                if (topic.category != '!') {
                    // The separator line is the title only of a topic that
                    // the file ends on.
                    provisionalTitle.assign(line);
                    awaitingTitle = true;
                }
            } else if (awaitingTitle) {
                makeTitle(line, topic.title);
                awaitingTitle = false;
            }
        }

        if (!sawSeparator) {
            topic.identifier = upperAscii(listName());
            topic.category = '-';
            topic.offset = 0;
            topic.title.clear();
            addTopic(*store, topic, offset - lastLineEnd);
        } else {
            // A '!' topic that replaced one awaiting its title still awaits one, but never the separator.
            if (awaitingTitle && topic.category != '!')
                makeTitle(provisionalTitle, topic.title);
            addTopic(*store, topic, offset - topic.offset);
        }
        reader.close();
        writeIndex(std::move(index), store);
    } catch (...) {
        if (index)
            index->abandon();
        throw;
    }

    adoptTable(std::move(store));
    BuildCategorySelector();
    UpdateListStatus();
}

} // namespace tavo
