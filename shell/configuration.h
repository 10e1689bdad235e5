#pragma once

#include "shell/config_host.h"
#include "text/code_page.h"

#include <optional>
#include <string>

namespace tavo {

// What the configuration dialog's controls hold.
struct ConfigChoices {
    enum class StartupList { None, LastOpened, Custom };

    std::string startupDir;
    StartupList startupList = StartupList::None;
    std::string startupListFile; // as typed
    bool askexit = true;
    bool showprintdialog = true;
    bool singleclickview = true;
    bool doubleclickzoom = false;
    bool topicformatting = true;
    bool autofirsttopicload = true;
    bool dontuseindexfile = false;
    std::optional<int> fontSize; // none chosen: the stored size is outside the offered range
    CodePage codePage = kDefaultCodePage;
};

inline constexpr int kMinFontSize = 8;
inline constexpr int kMaxFontSize = 14;

// The code page the settings choose; code page 437 for a number that names none of ours.
CodePage listCodePageOf(const Settings& settings);

// The controls as the dialog shows them for `settings`.
ConfigChoices choicesFromSettings(const Settings& settings);

// "Ok": stores the choices in the host's settings and applies what takes
// effect at once (current directory, list directory, List menu, topic font,
// formatting and the lists' code page). When the chosen location exists but cannot be entered,
// returns the reason and changes nothing.
std::optional<std::string> applyConfiguration(const ConfigChoices& choices, ConfigHost& host);

} // namespace tavo
