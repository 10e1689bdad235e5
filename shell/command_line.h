#pragma once

#include <string>
#include <vector>

namespace tavo {

struct CommandLineEffects {
    bool noIndex = false;     // NOINDEX: dontuseindexfile on for the run
    bool noRegistry = false;  // NOREGISTRY: settings are not saved at exit
    bool unknownSwitch = false; // error 10; the arguments after it were not examined
};

// The switches "-NOINDEX" and "-NOREGISTRY" (or with "/"), in any case; any
// other switch stops the parsing. Arguments without a prefix are ignored.
// `arguments` excludes the program's own path.
CommandLineEffects ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace tavo
