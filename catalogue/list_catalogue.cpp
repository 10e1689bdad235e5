#include "catalogue/list_catalogue.h"

#include "catalogue/list_text.h"
#include "catalogue/index_writer.h"
#include "catalogue/pending_index.h"
#include "platform/cache_folder.h"
#include "platform/io_error.h"

namespace tavo {

ListCatalogue::ListCatalogue(CatalogueFeedback& feedback)
    : m_feedback(feedback)
    , m_store(std::make_shared<TopicStore>())
{
}

void ListCatalogue::setListPath(const std::string& path)
{
    m_files = openPartAlone ? singleListFile(path) : listFilesOf(path);
    m_listPath = m_files.path();
    m_indexPath = indexPathFor(m_files);
    m_cachedIndexPath = indexCacheFolder.empty() ? std::string() : cachedIndexPathFor(m_files, indexCacheFolder);
}

ListCatalogue::~ListCatalogue() = default;

std::unique_ptr<PendingIndex> ListCatalogue::takePendingIndex()
{
    return std::move(m_pendingIndex);
}

std::string ListCatalogue::userIndexCacheFolder()
{
    const std::string cache = programCacheFolder();
    return cache.empty() ? cache : cache + "/indexes";
}

bool ListCatalogue::startIndex(IndexWriter& index)
{
    if (!m_indexIsTheList && index.start(m_indexPath))
        return true;
    if (m_cachedIndexPath.empty() || m_cachedIndexPath == m_indexPath || !makeFolders(indexCacheFolder)
        || !index.start(m_cachedIndexPath))
        return false;
    m_indexPath = m_cachedIndexPath;
    return true;
}

std::string ListCatalogue::listName() const
{
    return listFilesName(m_files);
}

void ListCatalogue::lookUpEntries()
{
    m_listEntry = lookUpListEntry(m_files).value_or(DirEntry {});
    m_partsStamp = m_files.isSet() ? partsStamp(m_files) : std::string();
    m_indexEntry = lookUpEntry(m_indexPath);
    // A list whose index path leads to itself or to one of its parts (a list
    // named *.tavov, a link) has no index of its own, and the scan must not
    // create one over it.
    m_indexIsTheList = false;
    for (const std::string& part : m_files.paths)
        m_indexIsTheList = m_indexIsTheList || (m_indexEntry && sameFile(m_indexPath, part));
    if (m_indexIsTheList)
        m_indexEntry.reset();
}

bool ListCatalogue::indexIsCurrent() const
{
    // Anything but a regular file at the index path counts as no index: the
    // list is scanned, and the scan says when it cannot be replaced.
    return m_indexEntry && m_indexEntry->regularFile && m_indexEntry->dosTime == m_listEntry.dosTime && !forcedRebuild;
}

ListCatalogue::Source ListCatalogue::fill(bool dontUseIndexFile)
{
    lookUpEntries();
    m_kind = recogniseListFiles(m_files.paths);
    try {
        // An index whose records do not fit the list is stale, whatever its stamp.
        if (indexIsCurrent() && LoadIndexFile())
            return Source::IndexFile;
        // The copy kept for a list beside which none could be written.
        if (!m_cachedIndexPath.empty() && m_cachedIndexPath != m_indexPath) {
            const std::string beside = m_indexPath;
            m_indexPath = m_cachedIndexPath;
            m_indexEntry = lookUpEntry(m_indexPath);
            if (indexIsCurrent() && LoadIndexFile())
                return Source::IndexFile;
            m_indexPath = beside;
            lookUpEntries();
        }
        ScanListFile(dontUseIndexFile);
        return Source::Scan;
    } catch (const IoError& error) {
        m_feedback.reportIoError(error.what());
        return Source::Failed;
    }
}

void ListCatalogue::adoptTable(std::shared_ptr<TopicStore> store)
{
    m_store = std::move(store);
}

void ListCatalogue::BuildCategorySelector()
{
    m_selectorEntries = tavo::BuildCategorySelector(m_marks);
    m_feedback.categoriesRebuilt(m_selectorEntries);
}

void ListCatalogue::UpdateListStatus()
{
    m_feedback.updateListStatus(listName(), topicCount());
}

void ListCatalogue::swap(ListCatalogue& other) noexcept
{
    using std::swap;
    swap(forcedRebuild, other.forcedRebuild);
    swap(openPartAlone, other.openPartAlone);
    swap(m_listPath, other.m_listPath);
    swap(m_files, other.m_files);
    swap(m_partsStamp, other.m_partsStamp);
    swap(m_indexPath, other.m_indexPath);
    swap(m_listEntry, other.m_listEntry);
    swap(m_indexEntry, other.m_indexEntry);
    swap(m_cachedIndexPath, other.m_cachedIndexPath);
    swap(indexCacheFolder, other.indexCacheFolder);
    swap(m_indexIsTheList, other.m_indexIsTheList);
    swap(m_kind, other.m_kind);
    swap(m_store, other.m_store);
    swap(m_marks, other.m_marks);
    swap(m_selectorEntries, other.m_selectorEntries);
    swap(deferIndexWrite, other.deferIndexWrite);
    swap(scanThreads, other.scanThreads);
    swap(m_pendingIndex, other.m_pendingIndex);
}

} // namespace tavo
