/*
 * Builds the about box texts from a version resource. The size query and the block load must both
 * succeed before any value is read; if either fails, only the version label changes.
 */
#include "shell/about_info.h"

namespace tavo {

std::string versionLine(std::string_view v)
{
    std::string line = "Version ";
    const std::size_t first = v.find('.');
    if (first == std::string_view::npos)
        return line;
    line += v.substr(0, first + 1);
    const std::size_t second = v.find('.', first + 1);
    if (second != std::string_view::npos)
        line += v.substr(first + 1, second - first - 1);
    return line;
}

void ReadVersionInfo(const VersionResource& resource, AboutLabels& labels)
{
    const std::size_t size = GetFileVersionInfoSize(resource);
    if (size == 0) {
        labels.version = kNoVersionInfo;
        return;
    }
    VersionBlock block;
    if (!GetFileVersionInfo(resource, size, block)) {
        labels.version = kNoVersionInfo;
        return;
    }
    std::string value;
    // This assigns the label and the next query appends to it, so the order matters.
    if (VerQueryValue(block, versionQueryPath("FileVersion"), value))
        labels.version = versionLine(value);
    if (VerQueryValue(block, versionQueryPath("EngineeringVersion"), value))
        labels.version += value;
    if (VerQueryValue(block, versionQueryPath("LegalCopyright"), value))
        labels.copyright = value;
    if (VerQueryValue(block, versionQueryPath("Comments"), value))
        labels.comments = value;
}

} // namespace tavo
