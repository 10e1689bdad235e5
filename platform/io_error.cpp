#include "platform/io_error.h"

#include <cstring>

namespace tavo {

std::string ioErrorText(const std::string& what, const std::string& path, int errnum)
{
    return what + " \"" + path + "\": " + std::strerror(errnum);
}

} // namespace tavo
