/*
 * Holds the open list with its shown topic and turns each request for a topic into an ordered run
 * of signals. openList() drops the shown topic, points the resolver at the new list and leaves the
 * index to a background thread. seek() finds a topic by list and offset, has the window open that
 * list if need be, and ends in showTopic(). Both count themselves in m_depth; what is asked for
 * while m_showing is set waits in m_queued until the outermost call ends.
 */
#include "session/list_session.h"

#include "catalogue/list_text.h"
#include "catalogue/pending_index.h"
#include "catalogue/topic_bytes.h"
#include "platform/dir_entry.h"
#include "platform/list_parts.h"
#include "platform/io_error.h"
#include "session/list_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <utility>

namespace tavo {

namespace {

// The texts are the main window's, as they were before the session had them.
QString windowText(const char* text)
{
    return QCoreApplication::translate("TMainForm", text);
}

} // namespace

ListSession::ListSession(CatalogueFeedback& feedback, QObject* parent)
    : QObject(parent)
    , m_catalogue(feedback)
{
    m_catalogue.indexCacheFolder = ListCatalogue::userIndexCacheFolder();
    m_catalogue.deferIndexWrite = true;
    // One thread, so that index writes run one after another.
    m_indexWrites.setMaxThreadCount(1);
}

ListSession::~ListSession() = default;

ListOpening ListSession::openList(const std::string& path, bool dontUseIndexFile)
{
    const ListOpening opening = openListFile(m_catalogue, m_file, path, dontUseIndexFile);
    if (!listIsOpened(opening))
        return opening;
    m_shown = {};
    // Set before listOpened, so that listeners already resolve links against the new list.
    m_resolver.setOpenList(m_catalogue.listPath(), m_catalogue.topicStore(), &m_file);
    writeIndexLater();
    emit listOpened();
    return opening;
}

void ListSession::writeIndexLater()
{
    std::shared_ptr<PendingIndex> index = m_catalogue.takePendingIndex();
    if (!index)
        return;
    // The table is shown first: the index is a cache, and a half-written
    // one never shows at its path (it is renamed into place whole).
    m_indexWrites.start([this, index] {
        try {
            index->write();
        } catch (const IoError& error) {
            // Copied, as the exception ends with this block; the queued call then reports it on
            // the session's thread, not on the pool's.
            const std::string message = error.what();
            QMetaObject::invokeMethod(
                this, [this, message] { m_catalogue.feedback().reportIoError(message); }, Qt::QueuedConnection);
        }
    });
}

std::string ListSession::shownIdentifier() const
{
    return m_shown.store ? std::string(m_shown.identifier()) : std::string();
}

void ListSession::showTopic(std::size_t topic)
{
    if (m_showing) {
        // The empty path marks this as a request for a topic of the open list; runQueued() tells
        // the two kinds apart by it.
        m_queued.push_back({ {}, 0, false, topic });
        return;
    }
    ++m_depth;
    bool shown = false;
    // Runs after a failed read as well, so each topicLoading gets its topicLoaded. m_showing is
    // cleared first: a listener of topicLoaded can show another topic at once, while m_depth still
    // holds back the queue.
    const auto done = qScopeGuard([this, topic, &shown] {
        m_showing = false;
        emit topicLoaded(topic, shown);
        if (--m_depth == 0)
            runQueued();
    });
    emit topicLoading(topic);
    const SharedTopicStore& store = m_catalogue.topicStore();
    // Read before m_shown is touched: if this throws, the old topic stays the shown one.
    std::string bytes = readTopicText(m_file, *store, topic);
    m_showing = true;
    const ShowCause cause = m_cause;
    // A topic shown while another is sought was left when the seeking began.
    if (cause == ShowCause::Chosen)
        emit topicLeaving(cause);
    m_shown = { store, topic, std::move(bytes) };
    emit topicArriving(cause);
    emit topicShown(cause);
    shown = true;
}

bool ListSession::showTopicAt(const std::string& listPath, std::int32_t offset)
{
    return seek(listPath, offset, false);
}

bool ListSession::showTopicAgainAt(const std::string& listPath, std::int32_t offset)
{
    return seek(listPath, offset, true);
}

bool ListSession::refuse(const QString& text)
{
    note(text);
    return false;
}

bool ListSession::seek(const std::string& listPath, std::int32_t offset, bool revisit)
{
    if (m_showing || !m_window) {
        if (m_showing)
            m_queued.push_back({ listPath, offset, revisit, 0 });
        return false;
    }
    ++m_depth;
    const ShowCause before = m_cause;
    // The cause is put back before the queue runs, so a queued showTopic() does not inherit Sought
    // or Revisit from this call.
    const auto restore = qScopeGuard([&] {
        m_cause = before;
        if (--m_depth == 0)
            runQueued();
    });

    const QString name = QFile::decodeName(QByteArray::fromStdString(listFilesName(listFilesOf(listPath))));
    const std::string& openPath = m_catalogue.listPath();
    // The same list may be reached by another spelling of its path, so sameFile is asked when the
    // texts differ.
    const bool open = !openPath.empty() && (listPath == openPath || sameFile(listPath, openPath));
    if (!open && !readableFile(listPath))
        return refuse(windowText("Unable to open \"%1\"").arg(name));

    // Sent here once for the whole way: opening a list clears the shown topic, and showTopic()
    // sends topicLeaving only for Chosen.
    emit topicLeaving(revisit ? ShowCause::Revisit : ShowCause::Sought);
    m_cause = ShowCause::OnTheWay;
    // What would be a box when the List menu opens it is a note here.
    QString quietNote;
    if (!open) {
        m_quietOpening = true;
        m_quietNote.clear();
        bool opened = false;
        {
            // Ends the quiet mode even if the opening throws, and takes the note out so that none
            // is left for a later seek.
            const auto loud = qScopeGuard([&] {
                m_quietOpening = false;
                quietNote = std::exchange(m_quietNote, {});
            });
            opened = m_window->openListQuietly(listPath);
        }
        if (!opened)
            return refuse(quietNote.isEmpty() ? windowText("Unable to open \"%1\"").arg(name) : quietNote);
    }
    const TopicStore& table = m_catalogue.topics();
    const std::size_t topic = table.firstAtOrAfter(offset);
    // The offset must match exactly: with topics at 0, 400 and 900, a request for 500 finds the
    // one at 900 and is refused.
    if (topic == table.size() || table.offset(topic) != offset)
        return refuse(windowText("No topic at offset %1 of \"%2\"").arg(offset).arg(name));

    m_cause = revisit ? ShowCause::Revisit : ShowCause::Sought;
    showTopic(topic);
    // The list opened, but not without a warning (its index could not be made).
    if (!quietNote.isEmpty())
        note(quietNote);
    return true;
}

void ListSession::runQueued()
{
    while (!m_queued.empty()) {
        const Request request = std::move(m_queued.front());
        // Taken off before it runs: the call it makes may end at depth 0 and run the rest of the
        // queue itself, and must not meet this request again.
        m_queued.pop_front();
        // The topic is checked against the table as it is now, since another list may have been
        // opened after the request was queued.
        if (!request.listPath.empty())
            seek(request.listPath, request.offset, request.revisit);
        else if (request.topic < m_catalogue.topics().size())
            showTopic(request.topic);
    }
}

} // namespace tavo
