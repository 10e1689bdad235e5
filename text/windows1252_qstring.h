#pragma once

#include <QString>

#include <string_view>

namespace tavo {

// List text is Windows-1252; these convert it for display and back.
QString fromWindows1252(std::string_view bytes);
std::string toWindows1252(const QString& text);

} // namespace tavo
