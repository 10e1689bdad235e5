#include "platform/replace_file.h"

#include "platform/atomic_file_writer.h"
#include "platform/io_error.h"

#include <cerrno>

namespace tavo {

namespace {

[[noreturn]] void fail(const std::string& path, int errnum)
{
    throw IoError(ioErrorText("Cannot save", path, errnum));
}

} // namespace

void replaceFile(const std::string& path, std::string_view bytes)
{
    AtomicFileWriter out;
    if (const int err = out.open(path))
        fail(path, err);
    if (!out.file().writeAll(bytes.data(), bytes.size()))
        fail(path, errno); // the writer removes the temporary file
    if (const int err = out.commit())
        fail(path, err);
}

} // namespace tavo
