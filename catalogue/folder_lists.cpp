#include "catalogue/folder_lists.h"

#include "catalogue/catalogue_feedback.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_opening.h"
#include "platform/io_error.h"
#include "platform/random_access_file.h"

#include <cerrno>

namespace tavo {

namespace {

// Keeps the first thing the catalogue had to say, for the note, and the
// first input/output error, for the link's.
class NoteFeedback : public SilentCatalogueFeedback {
public:
    void showWarning(Warning warning) override { keep(warningText(warning)); }
    void reportIoError(const std::string& message) override
    {
        keep(message);
        if (ioError.empty())
            ioError = message;
    }

    std::string note;
    std::string ioError;

private:
    void keep(const std::string& text)
    {
        if (note.empty())
            note = text;
    }
};

} // namespace

UnopenedList loadUnopenedList(const std::string& path, bool partAlone)
{
    UnopenedList list;
    const ListFiles files = partAlone ? singleListFile(path) : listFilesOf(path);
    if (const std::optional<DirEntry> entry = lookUpListEntry(files))
        list.entry = *entry;
    list.name = listFilesName(files);
    // Only a regular file of a size an index can hold is read: a FIFO would
    // block, a folder is no list. A name that leads to nothing readable (a
    // loop of links) is there all the same: it is a list that cannot be read.
    if (std::string refusal = listRefusalText(path); !refusal.empty()) {
        const std::string what = whatKeepsFromList(path);
        list.missing = what.empty();
        if (!what.empty())
            list.why = "it is " + what;
        list.note = std::move(refusal);
        return list;
    }
    NoteFeedback feedback;
    ListCatalogue catalogue(feedback);
    catalogue.openPartAlone = partAlone;
    RandomAccessFile handle;
    const ListOpening opening = openListWithoutWritingIndex(catalogue, handle, path);
    if (!listIsOpened(opening)) {
        list.why = feedback.ioError;
        if (opening == ListOpening::Missing) {
            list.missing = true;
            list.note = "Unable to find \"" + path + "\" !";
        } else if (opening == ListOpening::Unopenable) {
            list.unopenable = true;
            list.note = ioErrorText("Cannot open", path, errno);
        } else {
            list.note = feedback.note.empty() ? "\"" + path + "\" cannot be loaded." : feedback.note;
        }
        return list;
    }
    list.store = catalogue.topicStore();
    list.entry = catalogue.listEntry();
    return list;
}

UnopenedList FolderLists::list(const std::string& path)
{
    // A set of parts is unchanged only while every part is.
    const std::optional<DirEntry> now = lookUpListEntry(listFilesOf(path));
    {
        const std::lock_guard lock(m_mutex);
        const auto kept = m_lists.find(path);
        if (kept != m_lists.end() && now && now->unchangedFrom(kept->second.entry))
            return kept->second;
    }
    // Loaded without the lock: a scan takes long, and the other reader may
    // want another list meanwhile.
    UnopenedList loaded = loadUnopenedList(path);
    const std::lock_guard lock(m_mutex);
    if (loaded.missing || loaded.unopenable)
        m_lists.erase(path);
    else
        m_lists[path] = loaded;
    return loaded;
}

void FolderLists::forget(const std::string& path)
{
    const std::lock_guard lock(m_mutex);
    m_lists.erase(path);
}

void FolderLists::clear()
{
    const std::lock_guard lock(m_mutex);
    m_lists.clear();
}

} // namespace tavo
