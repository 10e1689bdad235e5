/*
 * Fixes the page of the shared conversions to Windows-1252, so the list code page setting has no
 * effect here.
 */
#include "text/windows1252_qstring.h"

#include "text/list_text_qstring.h"

namespace tavo {

QString fromWindows1252(std::string_view bytes)
{
    return fromCodePage(CodePage::Windows1252, bytes);
}

std::string toWindows1252(const QString& text)
{
    return toCodePage(CodePage::Windows1252, text);
}

} // namespace tavo
