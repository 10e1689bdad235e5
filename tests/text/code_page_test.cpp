// The two code pages of the lists, byte by byte against their published
// mappings, and the UTF-8 conversions tavolist prints with.

#include "text/code_page.h"
#include "text/cp437.h"
#include "text/windows1252.h"

#include <QString>
#include <QTest>

using tavo::CodePage;

// Checks the conversions in both directions for all 256 bytes of each code page. The expected
// characters come from literal tables in this test, not from the tables under test: publishedUpper
// joins the upper half, published adds the ASCII half, and everyByte_data turns the result into
// one row for each page and byte. Later tests cover what single bytes can't show: that no two
// bytes share a character, which page numbers are recognised, and how whole strings are converted
// or refused. The metatype declaration lets CodePage travel through the data columns, which hold
// their values as QVariant.
Q_DECLARE_METATYPE(tavo::CodePage)

namespace {

// The upper halves as the published tables give them, sixteen bytes a line.
// Below 0x80 both are ASCII, control characters included: code page 437 as
// published maps 0x00-0x1F and 0x7F to the controls, not to the PC's glyphs.
const char* const kUpper437[] = {
    "ÇüéâäàåçêëèïîìÄÅ",
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",
    "áíóúñÑªº¿⌐¬½¼¡«»",
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",
    "αßΓπΣσµτΦΘΩδ∞φε∩",
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};

// 0x80-0x9F; 0xA0-0xFF are Latin-1. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their C1 control here.
const char* const kUpper1252[] = {
    "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F",
    "\u0090‘’“”•–—˜™š›œ\u009DžŸ",
};

// The result must have 128 characters, so that index 0 stands for byte 0x80. For 437 that is eight
// lines of sixteen; for 1252 it is two lines of sixteen plus the 96 characters from 0xA0 to 0xFF.
QString publishedUpper(CodePage page)
{
    QString upper;
    if (page == CodePage::Dos437) {
        for (const char* line : kUpper437)
            upper += QString::fromUtf8(line);
    } else {
        for (const char* line : kUpper1252)
            upper += QString::fromUtf8(line);
        // The counter is wider than a byte so that it can reach 0x100 and end the loop; an 8-bit
        // one would wrap from 0xFF to 0.
        for (char16_t c = 0xA0; c <= 0xFF; ++c)
            upper += QChar(c);
    }
    return upper;
}

// Takes a byte from 0 to 255. Byte 0x82 of page 437, for example, is index 2 of the upper half,
// which is é, U+00E9.
char16_t published(CodePage page, int byte)
{
    if (byte < 0x80)
        return char16_t(byte);
    const QString upper = publishedUpper(page);
    // Q_ASSERT vanishes from release builds, so everyByte_data checks both lengths with QVERIFY
    // before it asks for a character.
    Q_ASSERT(upper.size() == 128);
    return upper.at(byte - 0x80).unicode();
}

const char* pageName(CodePage page)
{
    return page == CodePage::Dos437 ? "437" : "1252";
}

} // namespace

class CodePageTest : public QObject {
    Q_OBJECT

private slots:
    void everyByte_data();
    void everyByte();
    void tablesAreOneToOne_data();
    void tablesAreOneToOne();
    void numbers_data();
    void numbers();
    void outsideTheCodePage_data();
    void outsideTheCodePage();
    void utf8_data();
    void utf8();
    void malformedUtf8_data();
    void malformedUtf8();
};

// Makes 512 rows with names such as "437 0x82", so a failure names its page and byte.
void CodePageTest::everyByte_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("expected");

    // One character dropped from a literal above would shift all those after it. A failing QVERIFY
    // returns here, before a row is made from such a table.
    QVERIFY(publishedUpper(CodePage::Dos437).size() == 128);
    QVERIFY(publishedUpper(CodePage::Windows1252).size() == 128);
    for (CodePage page : { CodePage::Dos437, CodePage::Windows1252 })
        for (int byte = 0; byte < 256; ++byte)
            QTest::addRow("%s 0x%02X", pageName(page), byte) << page << byte << int(published(page, byte));
}

// Each byte shows as its published character, is encoded back to itself,
// and prints as that character's UTF-8.
void CodePageTest::everyByte()
{
    QFETCH(CodePage, page);
    QFETCH(int, byte);
    QFETCH(int, expected);

    // Unsigned, because the byte also indexes the table below: where char is signed, 0x80 and up
    // would become negative.
    const auto b = static_cast<unsigned char>(byte);
    QCOMPARE(int(tavo::codePageToUnicode(page, b)), expected);
    QCOMPARE(int(tavo::codePageTable(page)[b]), expected);
    QCOMPARE(tavo::unicodeToCodePage(page, char16_t(expected)), std::optional<unsigned char>(b));
    // The count-and-character constructor yields one byte even for NUL, where a C string would
    // come out empty.
    const std::string utf8 = tavo::codePageToUtf8(page, std::string(1, char(b)));
    // Qt's own encoder supplies the expected bytes. Byte 0xB0 of page 437 is U+2591, for example,
    // and must print as E2 96 91.
    const QByteArray expectedUtf8 = QString(QChar(char16_t(expected))).toUtf8();
    QCOMPARE(QByteArray::fromStdString(utf8), expectedUtf8);
    QCOMPARE(tavo::utf8ToCodePage(page, utf8), std::optional<std::string>(std::string(1, char(b))));
    // The page's own function or table must agree with the general functions called above with the
    // page as an argument.
    if (page == CodePage::Windows1252) {
        QCOMPARE(int(tavo::windows1252ToUnicode(b)), expected);
        QCOMPARE(tavo::unicodeToWindows1252(char16_t(expected)), std::optional<unsigned char>(b));
    } else {
        QCOMPARE(int(tavo::kCodePage437[b]), expected);
    }
}

void CodePageTest::tablesAreOneToOne_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::newRow("437") << CodePage::Dos437;
    QTest::newRow("1252") << CodePage::Windows1252;
}

// If two bytes shared a character, encoding it could give back only one of them, and text would
// not survive the way to Unicode and back.
void CodePageTest::tablesAreOneToOne()
{
    QFETCH(CodePage, page);
    QSet<char16_t> seen;
    for (char16_t c : tavo::codePageTable(page))
        seen.insert(c);
    QCOMPARE(seen.size(), 256);
}

// Only the bare number is a name for a page. A lenient parser would read "0437" or "437 " as 437,
// so these rows expect a refusal.
void CodePageTest::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number"); // 0: none
    QTest::newRow("437") << "437" << 437;
    QTest::newRow("1252") << "1252" << 1252;
    QTest::newRow("850") << "850" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("leading zero") << "0437" << 0;
    QTest::newRow("blank after") << "437 " << 0;
    QTest::newRow("cp prefix") << "cp437" << 0;
}

void CodePageTest::numbers()
{
    QFETCH(QString, text);
    QFETCH(int, number);

    const auto fromText = tavo::codePageFromText(text.toStdString());
    QCOMPARE(fromText.has_value(), number != 0);
    // A failed QCOMPARE has already returned, so fromText holds a value when it is dereferenced
    // here.
    if (number) {
        QCOMPARE(tavo::codePageNumber(*fromText), number);
        QCOMPARE(tavo::codePageFromNumber(number), fromText);
    }
    QVERIFY(!tavo::codePageFromNumber(850));
    QVERIFY(!tavo::codePageFromNumber(0));
}

void CodePageTest::outsideTheCodePage_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<int>("codePoint");
    QTest::newRow("437: euro sign") << CodePage::Dos437 << 0x20AC;
    QTest::newRow("437: e acute is 0x82, not 0xE9's Latin-1 letter") << CodePage::Dos437 << 0x00C3;
    // In page 437 byte 0x81 is ü, so U+0081 has no byte there, although page 1252 keeps it at
    // 0x81.
    QTest::newRow("437: C1 control") << CodePage::Dos437 << 0x0081;
    QTest::newRow("1252: omega") << CodePage::Windows1252 << 0x03A9;
    QTest::newRow("1252: box drawing") << CodePage::Windows1252 << 0x2500;
    QTest::newRow("1252: replacement character") << CodePage::Windows1252 << 0xFFFD;
}

void CodePageTest::outsideTheCodePage()
{
    QFETCH(CodePage, page);
    QFETCH(int, codePoint);
    QVERIFY(!tavo::unicodeToCodePage(page, char16_t(codePoint)));
    const std::string utf8 = QString(QChar(char16_t(codePoint))).toUtf8().toStdString();
    // With good letters on both sides, one character outside the page must refuse the whole
    // string, not be dropped or replaced.
    QVERIFY(!tavo::utf8ToCodePage(page, "a" + utf8 + "b"));
}

// The first literal is broken after \xA1 because a hexadecimal escape takes in as many hex digits
// as follow, and the "a" of the name would be one.
void CodePageTest::utf8_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("437 name") << CodePage::Dos437 << QByteArray("Garc\xA1" "a f\x81r") << QString::fromUtf8("García für");
    QTest::newRow("437 table") << CodePage::Dos437 << QByteArray("\xC9\xCD\xBB\r\n\xC8\xCD\xBC") << QString::fromUtf8("╔═╗\r\n╚═╝");
    // The explicit length of 5 carries the text past its NUL; without it both sides would end
    // after "b".
    QTest::newRow("437 tab and NUL") << CodePage::Dos437 << QByteArray("a\tb\0c", 5) << QString::fromUtf8("a\tb\0c", 5);
    QTest::newRow("1252 quotes") << CodePage::Windows1252 << QByteArray("\x93q\x94 \x80") << QString::fromUtf8("“q” €");
    QTest::newRow("empty") << CodePage::Dos437 << QByteArray() << QString();
    // clang-format on
}

void CodePageTest::utf8()
{
    QFETCH(CodePage, page);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::string utf8 = tavo::codePageToUtf8(page, bytes.toStdString());
    QCOMPARE(QByteArray::fromStdString(utf8), text.toUtf8());
    // For the empty row the result must be an empty string that is present, not a missing value,
    // which would mean refusal.
    QCOMPARE(tavo::utf8ToCodePage(page, utf8), std::optional<std::string>(bytes.toStdString()));
}

// Refused on both pages. The surrogate row would decode to U+D800, and both overlong rows to
// U+002F, whose one valid form is the single byte 2F.
void CodePageTest::malformedUtf8_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("lone Latin-1 byte") << QByteArray("caf\xE9");
    // A third byte is lacking: E2 94 80, for example, would be U+2500, which page 437 does have.
    QTest::newRow("cut short") << QByteArray("\xE2\x94");
    QTest::newRow("stray continuation") << QByteArray("\x80");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF");
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
    // Well-formed UTF-8, unlike the rows above, but U+1F600 lies beyond 16 bits and neither page
    // has it.
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80");
}

void CodePageTest::malformedUtf8()
{
    QFETCH(QByteArray, text);
    QVERIFY(!tavo::utf8ToCodePage(CodePage::Dos437, text.toStdString()));
    QVERIFY(!tavo::utf8ToCodePage(CodePage::Windows1252, text.toStdString()));
}

QTEST_APPLESS_MAIN(CodePageTest)

#include "code_page_test.moc"
