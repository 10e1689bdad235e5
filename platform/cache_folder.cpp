/*
 * Works out absolute paths from the environment and the file system, and makes missing folders
 * from the outermost inwards.
 */
#include "platform/cache_folder.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tavo {

std::string programCacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // An empty value fails this test like an unset one: its first character is the terminator.
    if (cache && cache[0] == '/')
        return std::string(cache) + "/tavoviewer";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/tavoviewer";
    return {};
}

bool makeFolders(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::size_t slash = path.find_last_of('/');
    // For /a/b/c with only /a there, this makes /a/b first; the recursion stops short of the root.
    if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash)))
        return false;
    // EEXIST is no failure when another process made the folder after the stat above.
    return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

std::string fullPathOf(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (resolved)
        return resolved.get();
    if (!path.empty() && path[0] == '/')
        return path;
    const std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    return cwd ? std::string(cwd.get()) + "/" + path : path;
}

} // namespace tavo
