#pragma once

#include <QString>

#include <string_view>

namespace tavo {

// Windows-1252 whatever code page the lists are read in: the version table
// is written in it. List text goes through text/list_text_qstring.h.
QString fromWindows1252(std::string_view bytes);
std::string toWindows1252(const QString& text);

} // namespace tavo
