#pragma once

#include <QIcon>

// A tool bar picture: the icon theme's, by its freedesktop name, when the
// theme has one; else the program's own (resources/icons/<name>.svg), drawn
// to read on light and dark palettes alike.
QIcon toolBarIcon(const char* name);

// The theme's name for one of ours ("save" is "document-save").
QString themeIconName(const char* name);
