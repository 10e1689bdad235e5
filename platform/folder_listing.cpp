/*
 * Reads a folder's names in one pass and marks the regular files, asking for a stat only where the
 * type in the entry does not settle it.
 */
#include "platform/folder_listing.h"

#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace tavo {

namespace {

// Adding an entry may throw (it allocates): the folder is closed however the listing ends.
struct CloseFolder {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

std::vector<FolderEntry> listFolder(const std::string& folder)
{
    std::vector<FolderEntry> entries;
    const std::unique_ptr<DIR, CloseFolder> dir(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir)
        return entries;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            // Looked up relative to the open folder, so no path has to be joined; flag 0 follows
            // links, and a broken link counts as not regular.
            regular = ::fstatat(::dirfd(dir.get()), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        entries.push_back({ name, regular });
    }
    return entries;
}

} // namespace tavo
