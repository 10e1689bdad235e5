// Scanning a list file into the master topic table and its index file.

#include "catalogue/busy_scope.h"
#include "catalogue/index_writer.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "platform/io_error.h"
#include "platform/line_reader.h"

namespace tavo {

void ListCatalogue::AddTopicRecord(TopicRecord& pending, std::int64_t length, IndexWriter& index, TopicTable& table)
{
    pending.length = std::to_string(length);
    index.line(pending);
    table.push_back(pending);
    m_marks.markCategory(pending.category);
}

void ListCatalogue::ScanListFile(bool dontUseIndexFile)
{
    BusyScope busy(m_feedback, listName(),
        dontUseIndexFile ? "Loading topic titles from list..." : "Creating new indexfile for list...");
    m_marks.clear();

    LineReader reader;
    if (m_listEntry.size > kMaxListSize || !reader.open(m_listPath)) {
        m_feedback.showErrorMessage(1);
        return;
    }

    // The index path may lead to the list itself (a list named *.tavov, a link):
    // creating the index there would empty the list.
    IndexWriter index;
    if (!dontUseIndexFile && (sameFile(m_indexPath, m_listPath) || !index.start(m_indexPath)))
        m_feedback.showErrorMessage(2);

    TopicTable table;
    TopicRecord pending;
    std::int64_t pendingOffset = 0;
    std::int64_t offset = 0;
    bool awaitingTitle = false;
    bool sawSeparator = false;
    int lastLineEnd = 0;
    const double listSize = double(m_listEntry.size);

    auto emit = [&](std::int64_t length) {
        pending.offset = std::to_string(pendingOffset);
        AddTopicRecord(pending, length, index, table);
    };

    try {
        std::string_view line;
        int lineEnd = 0;
        while (reader.next(line, lineEnd)) {
            const std::int64_t lineStart = offset;
            offset += std::int64_t(line.size()) + lineEnd;
            lastLineEnd = lineEnd;
            if (offset > kMaxListSize)
                throw IoError("The list file is too large for its index (2 GiB or more)");
            m_feedback.setBusyProgress(progressPercent(double(offset), listSize));

            if (isSeparatorLine(line)) {
                if (!sawSeparator) {
                    sawSeparator = true;
                    pending.identifier = kListInfoIdentifier;
                    pending.category = "!";
                    pending.title.clear();
                    pendingOffset = 0;
                }
                if (!awaitingTitle)
                    emit(lineStart - pendingOffset);
                pending.category.assign(1, line[8]);
                separatorIdentifier(line, pending.identifier);
                pendingOffset = offset;
                if (pending.category != "!") {
                    makeTitle(line, pending.title);
                    awaitingTitle = true;
                } else {
                    pending.title.clear();
                }
            } else if (awaitingTitle) {
                makeTitle(line, pending.title);
                awaitingTitle = false;
            }
        }

        if (!sawSeparator) {
            pending.identifier = upperAscii(listName());
            pending.category = "-";
            pending.title.clear();
            pendingOffset = 0;
            emit(offset - lastLineEnd);
        } else {
            emit(offset - pendingOffset);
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
