#pragma once

#include "text/code_page.h"

#include <QString>

#include <string_view>

namespace tavo {

// The code page the lists are read in, for everything that shows list text:
// the grid, the category selector, the topic pane and the find. Code page 437
// until the settings choose otherwise.
void setListCodePage(CodePage page);
CodePage listCodePage();

// List text for display, and back in the same code page.
QString fromListText(std::string_view bytes);
// A character the code page lacks becomes '?'.
std::string toListText(const QString& text);

// The same for a code page named outright.
QString fromCodePage(CodePage page, std::string_view bytes);
std::string toCodePage(CodePage page, const QString& text);

} // namespace tavo
