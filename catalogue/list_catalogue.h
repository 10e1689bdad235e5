#pragma once

#include "catalogue/catalogue_feedback.h"
#include "catalogue/category_table.h"
#include "catalogue/list_kind.h"
#include "catalogue/separated_scan.h"
#include "catalogue/topic_store.h"
#include "catalogue/topic_record.h"
#include "platform/dir_entry.h"
#include "platform/list_parts.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavo {

class IndexWriter;
class RandomAccessFile;
class PendingIndex;

// The open list's catalogue: its paths and directory entries, the master
// topic table, the presence marks and the category selector's entries, and
// the two ways of filling them, scanning the list or reading its index file.
class ListCatalogue {
public:
    explicit ListCatalogue(CatalogueFeedback& feedback);
    ~ListCatalogue();
    CatalogueFeedback& feedback() const { return m_feedback; }

    // Exchanges everything but the feedback: a table filled on the side
    // becomes the open one in a single step.
    void swap(ListCatalogue& other) noexcept;

    // Makes `path` the current list and derives its index paths: beside the
    // list, and in indexCacheFolder (when set) under a name derived from its
    // full path. indexPath() is the one beside it until the index is read
    // from or written to the other. A part of a list published in parts
    // makes its whole set the list (listFilesOf), unless openPartAlone.
    void setListPath(const std::string& path);
    // For a set of parts, its first part's path.
    const std::string& listPath() const { return m_listPath; }
    const ListFiles& listFiles() const { return m_files; }
    const std::string& indexPath() const { return m_indexPath; }
    // The file name, or the set's name ("INTERRUP (parts A-R)").
    std::string listName() const;

    void lookUpEntries();
    const DirEntry& listEntry() const { return m_listEntry; }

    // A regular file exists at the index path with the list's last-write
    // time, and no rebuild is forced.
    bool indexIsCurrent() const;

    enum class Source { IndexFile, Scan, Failed };
    // Looks up the entries and fills the table from a current index file or
    // by a scan. An input/output error is reported through the feedback and
    // gives Failed; the table then keeps what it held.
    Source fill(bool dontUseIndexFile);

    // Reads the list as its kind asks: by its separator lines or, for the
    // kinds read as entries, by their own scanner. Throws IoError.
    void ScanListFile(bool dontUseIndexFile);
    // How the open list's topics are told apart, recognised by fill from its first lines.
    ListKind kind() const { return m_kind; }
    // False, leaving the table as it was, when the index's records do not
    // fit the list (indexFitsList): the index is stale. Throws IoError.
    bool LoadIndexFile();

    bool forcedRebuild = false;
    // A scan's index is started (so that the warnings come as before) but
    // left to be written by whoever takes it, off the window's thread.
    bool deferIndexWrite = false;
    // Threads a scan of a list with separator lines may use at once, the
    // caller's among them: with more, a large list is scanned sooner, but
    // the busy bar's percentages come only at the scan's end.
    std::size_t scanThreads = 1;
    // The index the last scan left unwritten, or null.
    std::unique_ptr<PendingIndex> takePendingIndex();
    // A part is read alone, not with its set. Set it before setListPath.
    bool openPartAlone = false;
    // Where the index goes when it cannot be written beside the list (a
    // folder the user may not write); empty for nowhere else. Set it before setListPath.
    std::string indexCacheFolder;
    // The user's own: "indexes" in the program's cache folder; empty when there is none.
    static std::string userIndexCacheFolder();

    const TopicStore& topics() const { return *m_store; }
    // The table with the text behind its records, for views that outlive the next opening.
    const SharedTopicStore& topicStore() const { return m_store; }
    int topicCount() const { return int(m_store->size()); }
    const PresenceMarks& presenceMarks() const { return m_marks; }
    const std::vector<std::string>& selectorEntries() const { return m_selectorEntries; }

    // Lists of 2 GiB or more do not fit the index's 32-bit offsets.
    static constexpr std::int64_t kMaxListSize = 0x7FFFFFFF;

private:
    using PendingTopic = ScannedTopic;
    // Adds the topic's row and index line, and its presence mark. Throws
    // IoError when the index text would outgrow what a row can address.
    void addTopic(TopicStore& store, const PendingTopic& topic, std::int64_t length);
    // The scan's index text into the index file started, which is then put
    // in place; or, deferred, kept for later.
    // `written` bytes of the text went out during the scan, after the stamp.
    void writeIndex(std::unique_ptr<IndexWriter> index, const SharedTopicStore& store, std::size_t written = 0);
    // A set of parts' index is current only while its first line names them as they are.
    void writePartsStamp(IndexWriter& index);
    // The scan in pieces, each on a thread of its own, into `store`; false
    // when the text reaches past kMaxListSize. Throws IoError.
    bool scanInPieces(const RandomAccessFile& list, TopicStore& store);
    // Makes the table, and the text its records point into, the catalogue's.
    void adoptTable(std::shared_ptr<TopicStore> store);
    void ScanEntryList(bool dontUseIndexFile); // the kinds without separator lines
    void BuildCategorySelector();
    // Starts the index beside the list or else in the cache folder; false
    // when neither can be written.
    bool startIndex(IndexWriter& index);
    // Opens the list for a scan and starts its index (a warning when it
    // cannot be made); false, with the warning shown, when the list cannot be read.
    bool startScan(RandomAccessFile& list, IndexWriter& index, bool dontUseIndexFile);
    void UpdateListStatus();

    CatalogueFeedback& m_feedback;
    std::string m_listPath;
    ListFiles m_files;
    std::string m_partsStamp; // a set's, as its index's first line holds it
    std::string m_indexPath;
    DirEntry m_listEntry;
    std::optional<DirEntry> m_indexEntry;
    std::string m_cachedIndexPath;
    bool m_indexIsTheList = false;
    ListKind m_kind = ListKind::Separated;
    SharedTopicStore m_store;
    PresenceMarks m_marks;
    std::vector<std::string> m_selectorEntries;
    std::unique_ptr<PendingIndex> m_pendingIndex;
};

} // namespace tavo
