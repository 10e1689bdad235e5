#include "view/topic_file_name.h"

#include <algorithm>
#include <cstring>

namespace tavo {

namespace {

bool unsafeInFileName(unsigned char b)
{
    return b < 0x20 || b == 0x7F || std::strchr("/\\:*?\"<>|", b) != nullptr;
}

} // namespace

std::string topicFileName(std::string_view identifier, std::string_view offset)
{
    std::string stem(identifier.empty() ? offset : identifier);
    for (char& c : stem) {
        if (unsafeInFileName(static_cast<unsigned char>(c)))
            c = '_';
    }
    // "." and ".." name folders, and a name of dots only would be hidden.
    if (std::all_of(stem.begin(), stem.end(), [](char c) { return c == '.'; }))
        stem.assign(std::max<std::size_t>(stem.size(), 1), '_');
    // Nor is a saved topic meant to be a hidden file.
    if (stem.front() == '.')
        stem.front() = '_';
    return stem + ".txt";
}

} // namespace tavo
