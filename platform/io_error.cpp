/*
 * Builds the texts for input and output errors; the longer form adds the system's reason to the
 * shorter.
 */
#include "platform/io_error.h"

#include <cstring>

namespace tavo {

std::string ioErrorText(const std::string& what, const std::string& path, int errnum)
{
    return ioErrorText(what, path) + ": " + std::strerror(errnum);
}

std::string ioErrorText(const std::string& what, const std::string& path)
{
    return what + " \"" + path + "\"";
}

} // namespace tavo
