/*
 * Changes the working directory, which all threads of the process share.
 */
#include "platform/current_folder.h"

#include <cerrno>
#include <unistd.h>

namespace tavo {

int enterFolder(const std::string& folder)
{
    return ::chdir(folder.c_str()) == 0 ? 0 : errno;
}

} // namespace tavo
