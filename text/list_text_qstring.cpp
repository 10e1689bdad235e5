/*
 * Converts text between stored bytes and QString, one byte to one UTF-16 unit. The list variants
 * read a process-wide code page on each call and hand it to the variants that take a page.
 */
#include "text/list_text_qstring.h"

#include <atomic>
#include <string>

namespace tavo {

namespace {

std::atomic<CodePage> g_listCodePage { kDefaultCodePage };

} // namespace

void setListCodePage(CodePage page)
{
    g_listCodePage.store(page, std::memory_order_relaxed);
}

CodePage listCodePage()
{
    return g_listCodePage.load(std::memory_order_relaxed);
}

QString fromCodePage(CodePage page, std::string_view bytes)
{
    const auto& table = codePageTable(page);
    // The buffer starts uninitialized, so the loop has to fill every unit: one for each byte.
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    // Read as unsigned char, a byte from 0x80 up indexes the table's upper half instead of turning
    // negative.
    for (unsigned char b : bytes)
        *out++ = QChar(table[b]);
    return text;
}

std::string toCodePage(CodePage page, const QString& text)
{
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (QChar ch : text)
        bytes += char(unicodeToCodePage(page, ch.unicode()).value_or('?'));
    return bytes;
}

QString fromListText(std::string_view bytes)
{
    return fromCodePage(listCodePage(), bytes);
}

std::string toListText(const QString& text)
{
    return toCodePage(listCodePage(), text);
}

} // namespace tavo
