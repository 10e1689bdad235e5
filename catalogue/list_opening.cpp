#include "catalogue/list_opening.h"

#include "catalogue/list_catalogue.h"
#include "platform/dir_entry.h"
#include "platform/random_access_file.h"

#include <cerrno>
#include <optional>
#include <utility>

namespace tavo {

namespace {

// Passes the busy window, warnings and errors straight on, but keeps the new
// categories and status back until the new list has been accepted: until
// then the window goes on showing the list that is open.
class PendingFeedback : public CatalogueFeedback {
public:
    explicit PendingFeedback(CatalogueFeedback& target)
        : m_target(target)
    {
    }

    bool listRefused() const { return m_listRefused; }

    void commit()
    {
        if (m_entries)
            m_target.categoriesRebuilt(*m_entries);
        if (m_status)
            m_target.updateListStatus(m_status->first, m_status->second);
    }

    void showBusy(const std::string& caption, const std::string& action) override { m_target.showBusy(caption, action); }
    void setBusyProgress(int percent) override { m_target.setBusyProgress(percent); }
    void closeBusy() override { m_target.closeBusy(); }
    void showWarning(Warning warning) override
    {
        if (warning == Warning::ListUnloadable)
            m_listRefused = true;
        m_target.showWarning(warning);
    }
    void categoriesRebuilt(const std::vector<std::string>& entries) override { m_entries = entries; }
    void updateListStatus(const std::string& listName, int topicCount) override { m_status.emplace(listName, topicCount); }
    void reportIoError(const std::string& message) override { m_target.reportIoError(message); }

private:
    CatalogueFeedback& m_target;
    bool m_listRefused = false;
    std::optional<std::vector<std::string>> m_entries;
    std::optional<std::pair<std::string, int>> m_status;
};

} // namespace

std::string whatKeepsFromList(const std::string& path)
{
    if (std::string kind = nonFileKind(path); !kind.empty())
        return kind + ", not a list file";
    if (const auto entry = lookUpEntry(path); entry && entry->regularFile && entry->size > ListCatalogue::kMaxListSize)
        return "2 GiB or more, too large for a list";
    return {};
}

std::string listRefusalText(const std::string& path)
{
    if (const std::string what = whatKeepsFromList(path); !what.empty())
        return "Unable to open \"" + path + "\": it is " + what + " !";
    if (!fileExists(path))
        return "Unable to find \"" + path + "\" !";
    return {};
}

ListOpening openListFile(ListCatalogue& catalogue, RandomAccessFile& listHandle, const std::string& path, bool dontUseIndexFile)
{
    if (!fileExists(path))
        return ListOpening::Missing;

    PendingFeedback pending(catalogue.feedback());
    ListCatalogue fresh(pending);
    fresh.forcedRebuild = catalogue.forcedRebuild;
    fresh.deferIndexWrite = catalogue.deferIndexWrite;
    fresh.scanThreads = catalogue.scanThreads;
    fresh.indexCacheFolder = catalogue.indexCacheFolder;
    fresh.openPartAlone = catalogue.openPartAlone;
    fresh.setListPath(path);
    // The handle is opened first and the table kept only while the paths
    // still name the files it holds: a list replaced or rewritten while its
    // table was made never pairs that table with other bytes.
    RandomAccessFile freshHandle;
    const bool handleOpened = freshHandle.openParts(fresh.listFiles().paths);
    const int openError = errno;
    const ListCatalogue::Source source = fresh.fill(dontUseIndexFile);
    if (source == ListCatalogue::Source::Failed)
        return ListOpening::Failed;
    if (pending.listRefused())
        return ListOpening::Refused;
    if (!handleOpened) {
        errno = openError;
        return ListOpening::Unopenable;
    }
    if (!freshHandle.unchangedOnDisk()) {
        pending.reportIoError("\"" + path + "\" changed while it was being opened; open it again.");
        return ListOpening::Failed;
    }

    catalogue.swap(fresh);
    std::swap(listHandle, freshHandle);
    pending.commit();
    return source == ListCatalogue::Source::IndexFile ? ListOpening::FromIndexFile : ListOpening::Scanned;
}

} // namespace tavo
