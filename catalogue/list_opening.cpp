#include "catalogue/list_opening.h"

#include "catalogue/list_catalogue.h"
#include "platform/dir_entry.h"
#include "platform/io_error.h"
#include "platform/random_access_file.h"

#include <cerrno>

namespace tavo {

ListOpening openListFile(ListCatalogue& catalogue, RandomAccessFile& listHandle, const std::string& path,
    bool dontUseIndexFile)
{
    if (!fileExists(path))
        return ListOpening::Missing;
    catalogue.setListPath(path);
    listHandle.close();
    const ListCatalogue::Source source = catalogue.fill(dontUseIndexFile);
    if (source == ListCatalogue::Source::Failed)
        return ListOpening::Failed;
    if (!listHandle.open(path)) {
        catalogue.feedback().reportIoError(ioErrorText("Cannot open", path, errno));
        return ListOpening::Failed;
    }
    return source == ListCatalogue::Source::IndexFile ? ListOpening::FromIndexFile : ListOpening::Scanned;
}

} // namespace tavo
