#include "fulltext/list_folder_search.h"

#include "catalogue/catalogue_feedback.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_opening.h"
#include "catalogue/list_text.h"
#include "platform/io_error.h"
#include "platform/random_access_file.h"
#include "shell/list_menu_items.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace tavo {

namespace {

// Keeps the first thing the catalogue had to say, for the note.
class NoteFeedback : public SilentCatalogueFeedback {
public:
    void showWarning(Warning warning) override { keep(warningText(warning)); }
    void reportIoError(const std::string& message) override { keep(message); }

    std::string note;

private:
    void keep(const std::string& text)
    {
        if (note.empty())
            note = text;
    }
};

} // namespace

SharedSearchedList openListForSearch(const std::string& path, std::string& note)
{
    if (std::string refusal = listRefusalText(path); !refusal.empty()) {
        note = std::move(refusal);
        return nullptr;
    }
    NoteFeedback feedback;
    ListCatalogue catalogue(feedback);
    RandomAccessFile handle;
    const ListOpening opening = openListWithoutWritingIndex(catalogue, handle, path);
    if (!listIsOpened(opening)) {
        if (opening == ListOpening::Missing)
            note = "Unable to find \"" + path + "\" !";
        else if (opening == ListOpening::Unopenable)
            note = ioErrorText("Cannot open", path, errno);
        else
            note = feedback.note.empty() ? "\"" + path + "\" cannot be loaded." : feedback.note;
        return nullptr;
    }
    auto list = std::make_shared<SearchedList>();
    list->path = path;
    list->name = fileNameOf(path);
    list->topics = catalogue.topicStore();
    list->size = catalogue.listEntry().size;
    list->dosTime = catalogue.listEntry().dosTime;
    return list;
}

std::vector<std::string> listPathsInFolder(const std::string& directory)
{
    std::vector<std::string> names = findListFiles(directory);
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names)
        paths.push_back(directory + name);
    return paths;
}

std::string folderOfList(const std::string& listPath)
{
    const std::string::size_type slash = listPath.rfind('/');
    return slash == std::string::npos ? std::string("./") : listPath.substr(0, slash + 1);
}

} // namespace tavo
