#pragma once

#include <QString>

namespace tavo {

struct Settings;

// Makes the list folder of the settings (defstartupdir) the current directory
// and returns it, absolute and ending in '/'. A folder that cannot be used is
// cleared from the settings, and the current directory is the list folder.
QString enterStartupListDirectory(Settings& settings);

} // namespace tavo
