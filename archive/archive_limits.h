#pragma once

#include <cstdint>
#include <string>

namespace tavo {

// What an archive may hold before it is refused as hostile. The lists of the
// published releases are well under a megabyte a file and pack at about 4:1.
struct ArchiveLimits {
    static constexpr std::int64_t kMiB = 1024 * 1024;

    std::int64_t entryBytes = 64 * kMiB;  // one list, unpacked
    std::int64_t totalBytes = 256 * kMiB; // all the lists of the archives opened together
    // A list that unpacks to more than `maxRatio` times its packed bytes is a
    // bomb, once it has reached `ratioFloorBytes`; below that the ratio of
    // a small, repetitive file says nothing.
    std::int64_t maxRatio = 100;
    std::int64_t ratioFloorBytes = 1 * kMiB;
    std::int64_t maxEntries = 10000; // of any kind, read or passed over
};

// "64 MiB", "512 KiB" or "300 bytes", as the limits are stated.
inline std::string sizeText(std::int64_t bytes)
{
    if (bytes >= ArchiveLimits::kMiB && bytes % ArchiveLimits::kMiB == 0)
        return std::to_string(bytes / ArchiveLimits::kMiB) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace tavo
