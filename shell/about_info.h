#pragma once

#include "shell/version_info.h"

#include <string>
#include <string_view>

namespace tavo {

// The three texts of the about box that come from the version resource.
struct AboutLabels {
    std::string version;
    std::string copyright;
    std::string comments;
};

// "Version " + the first two dot-separated parts of `fileVersion`:
// "1.2.3.4" gives "Version 1.2", "1.2" gives "Version 1." and "1" gives "Version ".
std::string versionLine(std::string_view fileVersion);

inline constexpr char kNoVersionInfo[] = "Unable to retrieve program info !";

// Fills the labels from the resource's table 040904E4. A key that is
// missing leaves its label as it was; "EngineeringVersion" is appended to
// the version line. Without version information the version line says so.
void ReadVersionInfo(const VersionResource& resource, AboutLabels& labels);

} // namespace tavo
