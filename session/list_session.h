#pragma once

#include "catalogue/folder_lists.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_opening.h"
#include "catalogue/topic_store.h"
#include "links/link_resolver.h"
#include "platform/random_access_file.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace tavo {

class CatalogueFeedback;
class ListWindow;

// The topic in the topic pane: its list's table, its record there and the
// bytes it shows.
struct ShownTopic {
    SharedTopicStore store;
    std::size_t topic = 0;
    std::string bytes;

    std::int32_t offset() const { return store->offset(topic); }
    std::string_view identifier() const { return store->identifier(topic); }
    std::string_view title() const { return store->title(topic); }
};

// Why a topic is being shown, for those who keep track of what was read.
enum class ShowCause {
    Chosen,   // its row was chosen in the grid (a click, a key, a find)
    OnTheWay, // a list's first topic, while a link, the history or a search opens that list
    Sought,   // showTopicAt's own topic
    Revisit,  // the same, brought back by Back or Forward
};

// The one owner of the open list (its catalogue and the file its topics are
// read through), the shown topic, the one cache of the folder's other lists
// and the resolver of links over it. Every capability asks it and listens to it;
// none keeps a copy of what it holds.
//
// No re-entry: while a topic is being shown (from the read of its bytes to
// the end of topicShown), a request to show another one is queued and runs,
// in order, once the outermost call has finished; the queued call itself
// returns false, as nothing was shown yet. Listeners therefore never see
// the shown topic replaced under them.
class ListSession : public QObject {
    Q_OBJECT
public:
    ListSession(CatalogueFeedback& feedback, QObject* parent = nullptr);
    ~ListSession() override;

    // Set once, before the first topic is sought.
    void setWindow(ListWindow& window) { m_window = &window; }

    ListCatalogue& catalogue() { return m_catalogue; }
    const ListCatalogue& catalogue() const { return m_catalogue; }
    const RandomAccessFile& listFile() const { return m_file; }
    bool listIsOpen() const { return m_file.isOpen(); }
    const std::string& listPath() const { return m_catalogue.listPath(); }

    // Makes `path` the open list (see openListFile); unless it opened, the
    // open one stays as it was. The shown topic goes with the list it was of.
    ListOpening openList(const std::string& path, bool dontUseIndexFile);
    // Returns once the index of every list opened so far is written (or has failed).
    void waitForIndexWrites() { m_indexWrites.waitForDone(); }
    // The file is let go (the window closes); the catalogue keeps its path.
    void closeList() { m_file.close(); }

    // The shown topic, or null when none is.
    const ShownTopic* shown() const { return m_shown.store ? &m_shown : nullptr; }
    // The identifier of the shown topic (whose interrupt "AH=4Ch" means), or none.
    std::string shownIdentifier() const;

    // Shows `topic` of the open list's table, read through the open list's
    // file. Throws what readTopicText throws, before anything changed.
    void showTopic(std::size_t topic);

    // Shows the topic at `offset` of the list at `listPath` (bytes) as a
    // click on its row would: the list is opened through its index when it
    // is not the open one (ListWindow), the topic shown; the window makes
    // its row current as it arrives. False, after a note, when it cannot be shown.
    bool showTopicAt(const std::string& listPath, std::int32_t offset);
    // The same for a topic that Back or Forward brings back.
    bool showTopicAgainAt(const std::string& listPath, std::int32_t offset);

    // The resolver, set to the open list.
    LinkResolver& resolver() { return m_resolver; }
    // The folder's other lists, as the links and the search of all topics read them.
    FolderLists& folderLists() { return m_folderLists; }

    // A line in the status bar; an empty one takes the note away.
    void note(const QString& text) { emit noted(text); }

    // While a list is opened on the way to a sought topic, what the opening
    // would say in a box is said as a note instead: the first such text.
    bool opensQuietly() const { return m_quietOpening; }
    void keepQuietNote(const QString& text)
    {
        if (m_quietNote.isEmpty())
            m_quietNote = text;
    }

signals:
    void listOpened();
    // A topic of the open list is about to be read, and then its reading
    // and showing are over (`shown`: it is the shown topic now), failed or
    // not: a listener of topicLoaded throws nothing, an exception may be on its way.
    void topicLoading(std::size_t topic);
    void topicLoaded(std::size_t topic, bool shown);
    // The shown topic is about to be replaced (its pane still shows it).
    void topicLeaving(tavo::ShowCause cause);
    // The new topic is the shown one; its row is made current (when it was
    // sought) and its pane drawn next (topicShown).
    void topicArriving(tavo::ShowCause cause);
    void topicShown(tavo::ShowCause cause);
    void noted(const QString& text);

private:
    // A queued showTopicAt, or (without a path) a queued showTopic.
    struct Request {
        std::string listPath;
        std::int32_t offset = 0;
        bool revisit = false;
        std::size_t topic = 0;
    };
    bool seek(const std::string& listPath, std::int32_t offset, bool revisit);
    // The scan's index, written once the window has shown the list, on a thread of its own.
    void writeIndexLater();
    bool refuse(const QString& text);
    void runQueued();

    ListCatalogue m_catalogue;
    RandomAccessFile m_file;
    ShownTopic m_shown;
    FolderLists m_folderLists;
    LinkResolver m_resolver { &m_folderLists };
    ListWindow* m_window = nullptr;
    // While a topic is sought, the topics shown on the way (a list's first
    // topic) are OnTheWay; the sought one is Sought or Revisit.
    ShowCause m_cause = ShowCause::Chosen;
    int m_depth = 0;        // calls of showTopicAt and showTopic under way
    bool m_showing = false; // a topic's signals are being emitted
    bool m_quietOpening = false;
    QString m_quietNote;
    std::deque<Request> m_queued;
    // Last, so that it is destroyed first: it waits for the index being written.
    QThreadPool m_indexWrites;
};

} // namespace tavo
