#pragma once

#include <QString>

namespace tavo {

struct Settings;

// Makes the list folder of the settings (defstartupdir) the current directory
// and returns it, absolute and ending in '/'. When that folder cannot be
// used (think of a drive not mounted yet), the current directory is the
// list folder for this session, the setting stays as it is, and
// `notFound`, when given, is set to true.
QString enterStartupListDirectory(const Settings& settings, bool* notFound = nullptr);

// The status bar's text for a list folder that was not found.
QString listFolderNotFoundText(const QString& folder);

} // namespace tavo
