#include "text/windows1252_qstring.h"

#include "text/windows1252.h"

#include <string>

namespace tavo {

QString fromWindows1252(std::string_view bytes)
{
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (unsigned char b : bytes)
        *out++ = QChar(windows1252ToUnicode(b));
    return text;
}

std::string toWindows1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (QChar ch : text)
        bytes += char(unicodeToWindows1252(ch.unicode()).value_or('?'));
    return bytes;
}

} // namespace tavo
