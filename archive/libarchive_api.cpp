#include "archive/libarchive_api.h"

#include <dlfcn.h>
#include <mutex>

namespace tavo {

namespace {

// Debian's libarchive13; the unversioned name where a build installed its own.
const char* const kLibraryNames[] = { "libarchive.so.13", "libarchive.so" };

struct Loaded {
    LibArchive api;
    std::string error; // empty when loaded
};

Loaded load()
{
    Loaded loaded;
    void* library = nullptr;
    for (const char* name : kLibraryNames)
        if ((library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)))
            break;
    if (!library) {
        const char* why = ::dlerror();
        loaded.error = std::string("libarchive cannot be loaded") + (why ? " (" + std::string(why) + ")" : std::string());
        return loaded;
    }
    // Kept loaded to the end of the process: the functions are used until then.
#define TAVO_LIBARCHIVE_FUNCTION(name)                                                                                           \
    loaded.api.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name));                                              \
    if (!loaded.api.name && loaded.error.empty())                                                                                \
        loaded.error = "libarchive lacks " #name;
#include "archive/libarchive_functions.inc"
#undef TAVO_LIBARCHIVE_FUNCTION
    return loaded;
}

} // namespace

const LibArchive* loadLibArchive(std::string& error)
{
    static std::once_flag once;
    static Loaded* loaded = nullptr;
    std::call_once(once, [] { loaded = new Loaded(load()); });
    if (!loaded->error.empty()) {
        error = loaded->error;
        return nullptr;
    }
    return &loaded->api;
}

} // namespace tavo
