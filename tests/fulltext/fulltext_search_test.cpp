// The search of all topics on bytes: the pattern, the literal finder and the
// walk over a list's topics and lines.

#include "fulltext/fulltext_search.h"
#include "fulltext/list_file_blocks.h"
#include "fulltext/list_file_count.h"
#include "fulltext/list_file_grep.h"
#include "fulltext/list_folder_search.h"
#include "fulltext/literal_finder.h"
#include "support/list_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <random>

#include <unistd.h>

using namespace tavo;
using support::joinLines;
using support::separator;

// Writes small list files into a temporary folder, searches them and compares the hits with
// expected places written as "identifier:line:column+length". A list is opened once for its topic
// table and size; searchListTopics then walks the file with that table and a FulltextPattern, and
// hands each hit to a sink. grepListFile and countListFile work without the table and are held
// against its results. Further tests cover the parts below: the literal finder, the reading in
// blocks and the search for the text's end. Several tests change or cut a file after it was
// opened, which must end the search with an outcome of its own.
Q_DECLARE_METATYPE(tavo::FulltextOptions)

namespace {

// Header, then three topics; lines end in CR LF.
const QByteArray kList = joinLines({ "Header with video", separator('B', "1000"), "INT 10 - VIDEO - SET MODE", "\tAH = 00h",
    "Return: AL = video mode", separator('D', "2109"), "INT 21 - DOS - WRITE STRING", "\tAH = 09h videos",
    "Caf\xE9 \x81\x8D video_x", separator('P', "03F8"), "PORT 03F8 - SERIAL", "121 21 21" });

// Turns each hit into a string that a test can compare with its expected list. Lines count from 1
// within their topic and leave out the separator; columns count bytes from 0, a tab being one. In
// the sample, "1000:3:13+5" is the word "video" in the line "Return: AL = video mode". The list is
// held by reference and must outlive the recorder.
struct Recorder : FulltextSink {
    explicit Recorder(const SearchedList& list)
        : m_list(list)
    {
    }
    bool hit(const FulltextHit& hit, std::string_view line) override
    {
        // The hit carries only the topic's index; the identifier comes from the table the search
        // was given, so both must belong to the same list.
        const std::string_view id = m_list.topics->identifier(hit.topicIndex);
        hits << QStringLiteral("%1:%2:%3+%4")
                    .arg(QString::fromLatin1(id.data(), qsizetype(id.size())))
                    .arg(hit.line)
                    .arg(hit.column)
                    .arg(hit.length);
        // Copies the bytes, so that the record does not depend on how long the view stays valid.
        // Entry i here belongs to entry i of hits.
        lines << QByteArray(line.data(), qsizetype(line.size()));
        // Hits of one line arrive one after another, so a comparison with the last place is enough
        // to enter each line once. The number of entries is later compared with the line count of
        // countListFile.
        if (places.isEmpty() || places.back() != std::pair(hit.topicIndex, hit.line))
            places << std::pair(hit.topicIndex, hit.line);
        last = hit;
        // False asks the search to stop. With stopAfter at 2 the second hit is still recorded and
        // then answered with false; a negative value sets no limit.
        return stopAfter < 0 || hits.size() < stopAfter;
    }
    const SearchedList& m_list;
    QStringList hits;
    QByteArrayList lines;
    QList<std::pair<std::uint32_t, std::uint32_t>> places; // the lines with a hit: topic, line
    FulltextHit last;
    int stopAfter = -1;
};

// Names the three switches in the order in which FulltextOptions takes them; all three are bool,
// so a swapped pair would still compile.
FulltextOptions opts(bool matchCase, bool words, bool regex)
{
    return { matchCase, words, regex };
}

} // namespace

// Qt Test calls initTestCase first, then each test slot, once per row where a slot of the same
// name ending in _data supplies rows. The lists of all tests lie in m_dir, which is removed with
// the object. Rows of one test reuse a file name, each overwriting the list of the row before.
class FulltextSearchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void hits_data();
    void hits();
    void linesAreTheListsBytes();
    void refusedPatterns_data();
    void refusedPatterns();
    void nestedGroupsNeverCrash();
    void regexHitsAreThoseOfTheLineAlone_data();
    void regexHitsAreThoseOfTheLineAlone();
    void literalFinderAgreesWithPlainSearch_data();
    void literalFinderAgreesWithPlainSearch();
    void lineEnds_data();
    void lineEnds();
    void linesCountedAcrossBlocks_data();
    void linesCountedAcrossBlocks();
    void lineLongerThanABlock();
    void listOfAnotherSize_data();
    void listOfAnotherSize();
    void unreadableList();
    void sinkStops();
    void cancelStops();
    void folderLists();
    void searchWritesNoIndex();
    void grepAgreesWithTheTable_data();
    void grepAgreesWithTheTable();
    void grepStreamsHitsBeforeTheFirstSeparator();
    void textEndAndLoneCr_data();
    void textEndAndLoneCr();
    void listCutShortWhileItIsRead_data();
    void listCutShortWhileItIsRead();
    void searchesOfAListCutShortUnderThem_data();
    void searchesOfAListCutShortUnderThem();

private:
    SharedSearchedList open(const QString& name, const QByteArray& bytes);
    QTemporaryDir m_dir;
    SharedSearchedList m_list;
};

// Writes the bytes as a list file and opens it the way a search does. The result is null when the
// file cannot be written, so callers check it before use. The table and the size in it describe
// the file as it was at this moment; some tests change the file afterwards on purpose.
SharedSearchedList FulltextSearchTest::open(const QString& name, const QByteArray& bytes)
{
    const std::string path = support::toPath(m_dir.path() + "/" + name);
    if (!support::writeBytes(path, bytes))
        return nullptr;
    std::string note;
    return openListForSearch(path, note);
}

// The sample list is opened once and shared by many tests, so no test may write to SAMPLE.LST;
// those that alter a list use a file name of their own.
void FulltextSearchTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_list = open("SAMPLE.LST", kList);
    QVERIFY(m_list);
}

void FulltextSearchTest::hits_data()
{
    QTest::addColumn<QByteArray>("text");
    // QFETCH can hand out a FulltextOptions only because the type is declared to Qt's meta type
    // system at the top.
    QTest::addColumn<FulltextOptions>("options");
    QTest::addColumn<QStringList>("expected");

    const FulltextOptions plain = opts(false, false, false);
    // The header is the list's first topic; separator lines hold no topic text.
    // clang-format off
    QTest::newRow("case ignored") << QByteArray("video") << plain
                                  << QStringList { "[List Info]:1:12+5", "1000:1:9+5", "1000:3:13+5", "2109:2:10+5", "2109:3:8+5" };
    // Only the capitals in "INT 10 - VIDEO - SET MODE" match; the word starts at byte 9 of the
    // first line after the separator.
    QTest::newRow("case kept") << QByteArray("VIDEO") << opts(true, false, false) << QStringList { "1000:1:9+5" };
    // clang-format on
    // As in the find, an underscore is no word character.
    // clang-format off
    QTest::newRow("whole words") << QByteArray("video") << opts(false, true, false)
                                 << QStringList { "[List Info]:1:12+5", "1000:1:9+5", "1000:3:13+5", "2109:3:8+5" };
    QTest::newRow("several in a line") << QByteArray("AH") << plain << QStringList { "1000:2:1+2", "2109:2:1+2" };
    // The separator lines are full of dashes, so one hit here would mean that they are searched as
    // text.
    QTest::newRow("in a separator: none") << QByteArray("----") << plain << QStringList {};
    QTest::newRow("the identifier is no text") << QByteArray("2109") << plain << QStringList {};
    QTest::newRow("bytes outside the code page") << QByteArray("\x81\x8D") << plain << QStringList { "2109:3:5+2" };
    QTest::newRow("letters above 127 keep their case") << QByteArray("CAF\xC9") << plain << QStringList {};
    // The class takes both "AH = 00h" and "AH = 09h". Each is 8 bytes long and starts at column 1,
    // behind the tab.
    QTest::newRow("regex") << QByteArray("AH = 0[09]h") << opts(false, false, true) << QStringList { "1000:2:1+8", "2109:2:1+8" };
    QTest::newRow("regex anchored at line start") << QByteArray("^int") << opts(false, false, true)
                                                  << QStringList { "1000:1:0+3", "2109:1:0+3" };
    // clang-format on
    // Before CR LF as before LF; the CR is not part of the hit.
    // clang-format off
    QTest::newRow("regex anchored at line end") << QByteArray("mode$") << opts(false, false, true) << QStringList { "1000:1:21+4", "1000:3:19+4" };
    // In a class or behind a backslash the dollar is a plain character, and the sample holds none.
    // Taken for an anchor, it would give an empty hit at the end of the lines.
    QTest::newRow("regex, a dollar in a class") << QByteArray("[$]|\\$") << opts(false, false, true) << QStringList {};
    QTest::newRow("regex whole words") << QByteArray("vid[a-z]+") << opts(false, true, true)
                                       << QStringList { "[List Info]:1:12+5", "1000:1:9+5", "1000:3:13+5", "2109:2:10+6", "2109:3:8+5" };
    // clang-format on
    // A rejected whole-word candidate may overlap the next hit.
    // clang-format off
    QTest::newRow("whole words after an overlapping candidate") << QByteArray("21 21") << opts(false, true, false)
                                                               << QStringList { "03F8:2:4+5" };
    // White space in an expression also stands for CR and LF, so a search over several lines at
    // once has to keep a match from running past the line's end.
    QTest::newRow("regex never spans a line") << QByteArray("mode\\s+INT") << opts(false, false, true) << QStringList {};
    // An expression that matches nothing at all still gives one hit of length 0 for each of the
    // nine text lines: one in the header, three in each of the next two topics and two in the
    // last.
    QTest::newRow("regex empty everywhere: once a line") << QByteArray("q*") << opts(false, false, true)
                                                         << QStringList { "[List Info]:1:0+0", "1000:1:0+0", "1000:2:0+0",
               // clang-format on
               "1000:3:0+0", "2109:1:0+0", "2109:2:0+0", "2109:3:0+0", "03F8:1:0+0", "03F8:2:0+0" };
}

void FulltextSearchTest::hits()
{
    QFETCH(QByteArray, text);
    QFETCH(FulltextOptions, options);
    QFETCH(QStringList, expected);
    const FulltextPattern pattern(text.toStdString(), options);
    // A pattern that was refused would also find nothing, so without this check the rows that
    // expect no hits could pass for the wrong reason.
    QVERIFY2(pattern.usable(), pattern.error().c_str());
    Recorder sink(*m_list);
    const FulltextOutcome outcome = searchListTopics(m_list->path, *m_list->topics, m_list->size, pattern, sink);
    QCOMPARE(int(outcome.end), int(FulltextEnd::Done));
    QCOMPARE(sink.hits, expected);
}

void FulltextSearchTest::linesAreTheListsBytes()
{
    const FulltextPattern pattern("caf", {});
    Recorder sink(*m_list);
    searchListTopics(m_list->path, *m_list->topics, m_list->size, pattern, sink);
    // Without the line break, bytes as stored.
    QCOMPARE(sink.lines, QByteArrayList { "Caf\xE9 \x81\x8D video_x" });
    // The offset counts from the start of the file, not of the topic or of a block, so the same
    // range cut out of the original bytes must give the line.
    const QByteArray atOffset = kList.mid(qsizetype(sink.last.lineOffset), qsizetype(sink.last.lineLength));
    QCOMPARE(atOffset, sink.lines.front());
}

void FulltextSearchTest::refusedPatterns_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<bool>("words");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("empty") << QByteArray() << false << false << "Nothing to search for.";
    QTest::newRow("1 MB") << QByteArray(1 << 20, 'a') << false << false << "The search text is too long (at most 64 KB).";
    // The length is judged before the expression is parsed: a million open groups get the message
    // about the length, not one about a missing parenthesis.
    QTest::newRow("1 MB regex") << QByteArray(1 << 20, '(') << true << false << "The search text is too long (at most 64 KB).";
    QTest::newRow("line break") << QByteArray("a\nb") << false << false << "The search text holds a line break; hits lie within one line.";
    QTest::newRow("unclosed group") << QByteArray("(ab") << true << false << "Not a valid regular expression: missing ).";
    QTest::newRow("bad repeat") << QByteArray("*a") << true << false << "Not a valid regular expression: no argument for repetition operator: *.";
    // RE2 has no back references, so the text is refused as a bad escape.
    QTest::newRow("back reference") << QByteArray("(a)\\1") << true << false << "Not a valid regular expression: invalid escape sequence: \\1.";
    // clang-format on
    // Wrapped for whole words, these would close the wrapper's group and open another.
    // clang-format off
    QTest::newRow("unbalanced, whole words") << QByteArray("zzzzq)|(video") << true << true << "Not a valid regular expression: unexpected ).";
    // The message must be the same with and without whole words, because the text is judged as the
    // user typed it and not in its wrapped form.
    QTest::newRow("unbalanced") << QByteArray("zzzzq)|(video") << true << false << "Not a valid regular expression: unexpected ).";
    QTest::newRow("a lone \\E, whole words") << QByteArray("a\\E)|(video") << true << true << "Not a valid regular expression: invalid escape sequence: \\E.";
    // clang-format on
    // Any byte, the line break's too.
    const QString anyByte = "\\C (any byte) is not supported: a hit lies within one line; use . for any character.";
    QTest::newRow("any byte") << QByteArray("\\C+") << true << false << anyByte;
    QTest::newRow("any byte between") << QByteArray("mode\\C{1,50}INT") << true << true << anyByte;
}

void FulltextSearchTest::refusedPatterns()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, regex);
    QFETCH(bool, words);
    QFETCH(QString, message);
    const FulltextPattern pattern(text.toStdString(), opts(false, words, regex));
    QVERIFY(!pattern.usable());
    QCOMPARE(QString::fromStdString(pattern.error()), message);
    // An unusable pattern finds nothing and harms nothing.
    Recorder sink(*m_list);
    // Searching with a refused pattern is allowed: it ends as Done and reports no hits, so a
    // caller needs no special case for it.
    QCOMPARE(int(searchListTopics(m_list->path, *m_list->topics, m_list->size, pattern, sink).end), int(FulltextEnd::Done));
    QVERIFY(sink.hits.isEmpty());
}

void FulltextSearchTest::nestedGroupsNeverCrash()
{
    // The text is 2005 bytes long, far below the 64 KB limit, so a refusal here can only come from
    // the parser of expressions.
    const std::string nested = std::string(1000, '(') + "video" + std::string(1000, ')');
    const FulltextPattern pattern(nested, opts(false, false, true));
    // Too deep for RE2 or not: a message, or the same hits as the plain text.
    if (!pattern.usable()) {
        QVERIFY(QString::fromStdString(pattern.error()).startsWith("Not a valid regular expression: "));
        return;
    }
    Recorder sink(*m_list);
    searchListTopics(m_list->path, *m_list->topics, m_list->size, pattern, sink);
    // The five hits are those of the plain "video" in the sample: one in the header and two each
    // in topics 1000 and 2109.
    QCOMPARE(sink.hits.size(), 5);
}

void FulltextSearchTest::regexHitsAreThoseOfTheLineAlone_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("words");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("quoted dollar") << QByteArray("\\Q$\\E") << false << QStringList { "1000:2:12+1" };
    // An open \Q quotes everything up to the pattern's end, so whatever the search adds behind the
    // text must not be quoted with it. In "cost of it: $5" the dollar is byte 12 and the digit
    // byte 13.
    QTest::newRow("quoted up to the end") << QByteArray("\\Q$5") << false << QStringList { "1000:2:12+2" };
    QTest::newRow("quoted, whole words") << QByteArray("\\Q$5") << true << QStringList { "1000:2:12+2" };
    // A dot never takes the CR of a CR LF: "MODE" ends its line.
    // clang-format off
    QTest::newRow("any character after") << QByteArray("de.") << false << QStringList { "1000:1:11+3", "1000:3:2+3" };
    // CR counts as white space, yet the last line, "MODE", must give no hit: its CR belongs to the
    // line break and not to the line.
    QTest::newRow("space after") << QByteArray("de\\s") << false << QStringList { "1000:3:2+3" };
    // The optional space is taken in "mode x", which makes the hit 3 bytes long. At the end of
    // "MODE" the CR may not stand in for it, so that hit has 2.
    QTest::newRow("optional space after") << QByteArray("de\\s?") << false << QStringList { "1000:1:11+2", "1000:3:2+3", "1000:4:2+2" };
    // clang-format on
    // The text's start and end are each line's, not the block's.
    QTest::newRow("text start") << QByteArray("\\Amode") << false << QStringList { "1000:3:0+4", "1000:4:0+4" };
    QTest::newRow("text end") << QByteArray("mode\\z") << false << QStringList { "1000:4:0+4" };
    QTest::newRow("multi-line turned off") << QByteArray("(?-m)^mode") << false << QStringList { "1000:3:0+4", "1000:4:0+4" };
    QTest::newRow("multi-line turned off in a group") << QByteArray("(?i-m:mode$)") << false << QStringList { "1000:4:0+4" };
    // A byte above 127 leading alternatives that share it.
    QTest::newRow("a shared Latin-1 prefix") << QByteArray("\xA3\xA3x|\xA3") << false << QStringList { "1000:2:14+1" };
    // Each hit holds a text the lines are picked by first: the hit may start
    // before that text, and its line's end must still be seen.
    // clang-format off
    QTest::newRow("a required text, the hit starting before it") << QByteArray("[a-z]+ of it") << false << QStringList { "1000:2:0+10" };
    // The hit runs from the "o" of "mode x" at byte 1 to the line's end, 5 bytes. The dollar must
    // see that end although the line was picked by a text inside it.
    QTest::newRow("a required text, then the line's end") << QByteArray("o.e x$") << false << QStringList { "1000:3:1+5" };
    QTest::newRow("a required text, a word's end") << QByteArray("mode\\b") << false << QStringList { "1000:3:0+4", "1000:4:0+4" };
    QTest::newRow("a required text, alternatives") << QByteArray("mode x|mode") << false << QStringList { "1000:3:0+6", "1000:4:0+4" };
    QTest::newRow("a required text, whole words") << QByteArray("mod.") << true << QStringList { "1000:3:0+4", "1000:4:0+4" };
    QTest::newRow("a required text on a line without a hit") << QByteArray("mode [0-9]|video") << false << QStringList { "1000:1:9+5" };
    // clang-format on
}

// Each hit is one the expression gives on its line alone, however the
// search wraps it and runs it over many lines at once.
void FulltextSearchTest::regexHitsAreThoseOfTheLineAlone()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, words);
    QFETCH(QStringList, expected);
    const SharedSearchedList list = open("ALONE.LST",
        joinLines({ separator('B', "1000"), "INT 10 - VIDEO", "cost of it: $5\xA3", "mode x", "MODE" }));
    QVERIFY(list);
    const FulltextPattern pattern(text.toStdString(), opts(false, words, true));
    QVERIFY2(pattern.usable(), pattern.error().c_str());
    Recorder sink(*list);
    QCOMPARE(int(searchListTopics(list->path, *list->topics, list->size, pattern, sink).end), int(FulltextEnd::Done));
    QCOMPARE(sink.hits, expected);
}

void FulltextSearchTest::literalFinderAgreesWithPlainSearch_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<bool>("fold");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QByteArray>("alphabet");
    QTest::addColumn<bool>("inLongerBuffer"); // the text a view whose buffer goes on
    // Both cases and bytes that differ from a letter only in bit 5.
    const QByteArray letters = "aAbB@`1";
    for (int seed = 1; seed <= 6; ++seed) {
        QTest::addRow("seed %d, case kept", seed) << seed << false << 80 << letters << false;
        QTest::addRow("seed %d, case folded", seed) << seed << true << 80 << letters << false;
    }
    // Past the 32- and 64-byte steps of the vector loops, hits across their edges.
    for (int seed = 7; seed <= 10; ++seed) {
        // The lengths run up to 299 bytes here, against 79 in the rows before.
        QTest::addRow("seed %d, long, case kept", seed) << seed << false << 300 << letters << false;
        QTest::addRow("seed %d, long, case folded", seed) << seed << true << 300 << letters << false;
    }
    // The last letters and their neighbours '[' and '{'.
    for (int seed = 11; seed <= 12; ++seed) {
        // '[' follows 'Z' and '{' follows 'z' in ASCII, and the two differ by 32 just like a
        // letter's two cases. A folding range one too wide would make them equal.
        QTest::addRow("seed %d, z and Z, case kept", seed) << seed << false << 300 << QByteArray("zZyY[{") << false;
        QTest::addRow("seed %d, z and Z, case folded", seed) << seed << true << 300 << QByteArray("zZyY[{") << false;
    }
    // A hit may not reach past the text into the bytes after it.
    for (int seed = 13; seed <= 14; ++seed) {
        QTest::addRow("seed %d, in a longer buffer, case kept", seed) << seed << false << 300 << letters << true;
        QTest::addRow("seed %d, in a longer buffer, case folded", seed) << seed << true << 300 << letters << true;
    }
}

// Compares LiteralFinder with std::string::find on random texts. Both get the same text, needle
// and start, and the expected side folds case by turning A to Z into small letters beforehand. The
// small alphabet makes hits, near misses and overlapping candidates frequent.
void FulltextSearchTest::literalFinderAgreesWithPlainSearch()
{
    QFETCH(int, seed);
    QFETCH(bool, fold);
    QFETCH(int, maxLength);
    QFETCH(QByteArray, alphabet);
    QFETCH(bool, inLongerBuffer);
    // The generator's sequence is fixed by the C++ standard, so a seed that fails gives the same
    // texts again on another machine.
    std::mt19937 random { unsigned(seed) };
    auto pick = [&] { return alphabet[qsizetype(random() % unsigned(alphabet.size()))]; };
    auto lower = [](std::string s) {
        for (char& c : s)
            c = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        // The length may be 0, so the empty text is among the cases; the needle has 1 to 4 bytes
        // and is not empty.
        std::string text(random() % unsigned(maxLength), ' ');
        for (char& c : text)
            c = pick();
        std::string needle(1 + random() % 4, ' ');
        for (char& c : needle)
            c = pick();
        const LiteralFinder finder(needle, fold);
        const std::string hay = fold ? lower(text) : text;
        const std::string want = fold ? lower(needle) : needle;
        // The bytes after the view complete the needle wherever it could overhang.
        const std::string buffer = inLongerBuffer ? text + needle + needle : text;
        // The view ends where the text ends, although the buffer may go on. For the text "ab" and
        // the needle "bb" the buffer is "abbbbb": a finder that reads on would report a hit at 1,
        // while the text alone has none.
        const std::string_view view(buffer.data(), text.size());
        // Goes through every start, including the end of the text and one past it. Both of those
        // must give npos, since the needle has at least one byte.
        for (std::size_t from = 0; from <= text.size() + 1; ++from) {
            const std::size_t expected = from > hay.size() ? std::string::npos : hay.find(want, from);
            QCOMPARE(finder.find(view, from), expected);
        }
    }
}

void FulltextSearchTest::lineEnds_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("CR LF") << support::kCrLf;
    QTest::newRow("LF") << support::kLf;
    QTest::newRow("lone CR") << support::kCr;
}

// Lines end as the viewer ends them, so that line numbers match the pane's.
void FulltextSearchTest::lineEnds()
{
    QFETCH(QByteArray, end);
    const QByteArray bytes = joinLines({ separator('B', "1000"), "INT 10 - VIDEO", "\tAH = 00h", "", "the video mode" }, end);
    const SharedSearchedList list = open("ENDS.LST", bytes);
    QVERIFY(list);
    Recorder sink(*list);
    searchListTopics(list->path, *list->topics, list->size, FulltextPattern("video", {}), sink);
    QCOMPARE(sink.hits, (QStringList { "1000:1:9+5", "1000:4:4+5" }));
    QCOMPARE(sink.lines, (QByteArrayList { "INT 10 - VIDEO", "the video mode" }));
    Recorder ends(*list);
    // The "h" is byte 8 of "\tAH = 00h". RE2's own multi-line $ stands only before LF, so the lone
    // CR is the row that asks the most here.
    searchListTopics(list->path, *list->topics, list->size, FulltextPattern("h$", { false, false, true }), ends);
    QCOMPARE(ends.hits, (QStringList { "1000:2:8+1" }));
    Recorder required(*list);
    // The same end of line, now for an expression with a fixed text that lines can be picked by
    // first; both ways must agree on where the line ends.
    searchListTopics(list->path, *list->topics, list->size, FulltextPattern("= 00h$", { false, false, true }), required);
    QCOMPARE(required.hits, (QStringList { "1000:2:4+5" }));
    // Lines picked by a text they hold still end at a lone CR: nothing spans two.
    Recorder across(*list);
    searchListTopics(list->path, *list->topics, list->size, FulltextPattern("00h.*video", { false, false, true }), across);
    QCOMPARE(across.hits, QStringList());
    // A regular expression's ^ and $ stand at every line end, a lone CR too.
    Recorder starts(*list);
    searchListTopics(list->path, *list->topics, list->size, FulltextPattern("^the|^\\tAH", { false, false, true }), starts);
    QCOMPARE(starts.hits, (QStringList { "1000:2:0+3", "1000:4:0+3" }));
    // A line's end before its start: only the empty line has both at one place.
    Recorder empty(*list);
    searchListTopics(list->path, *list->topics, list->size, FulltextPattern("$^", { false, false, true }), empty);
    QCOMPARE(empty.hits, (QStringList { "1000:3:0+0" }));
}

void FulltextSearchTest::linesCountedAcrossBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected"); // "id:line:col+len" of "needle"

    // One topic of 6 MB, longer than a block, then a small one: the line
    // numbers stay right past the block's end, and the next topic starts at 1.
    QByteArray big = "Head\r\n" + separator('B', "BIG") + "\r\nTitle\r\n";
    big.reserve(200000 * 32 + 200);
    for (int i = 2; i <= 200000; ++i)
        big += QByteArray((i == 150000 || i == 200000) ? "needle here and there padding" : "a line of text of no interest")
            + "\r\n";
    big += separator('B', "NEXT") + "\r\nTitle\r\nthe needle\r\n";
    QTest::newRow("a topic of many blocks") << big << QStringList { "BIG:150000:0+6", "BIG:200000:0+6", "NEXT:2:4+6" };

    // A CR LF whose CR is a block's last byte and whose LF the next's first.
    const int block = 256 << 10;
    QByteArray split = "Head\r\n" + separator('B', "SPLIT") + "\r\nTitle\r\n";
    int line = 1;
    // Fills the block with lines of 42 bytes and stops while 1 to 42 bytes are left before the
    // block's last byte, so the line of y that follows has at least one character.
    while (split.size() + 42 < block - 1) {
        split += QByteArray(40, 'x') + "\r\n";
        ++line;
    }
    // The filler ends at byte block - 2. The CR is then byte block - 1, the last of the first
    // block, and the LF opens the second. Taken apart, the two would count as two breaks and push
    // the needle's line up by one.
    split += QByteArray(block - 1 - int(split.size()), 'y') + "\r\nneedle\r\n";
    // Checks the layout itself, so that a change to the lines above cannot move the CR LF off the
    // block's end unnoticed.
    QVERIFY(split.indexOf("y\r\nneedle") + 1 == block - 1);
    QTest::newRow("CR LF split by the block's end") << split << QStringList { QStringLiteral("SPLIT:%1:0+6").arg(line + 2) };

    // Lines so short that one column of 16 bytes counts more than 255 breaks.
    const QByteArray shortTopic = "Head\n" + separator('B', "SHORT") + "\nTitle\n" + QByteArray(5000, '\n') + "needle\n";
    QTest::newRow("empty lines, LF") << shortTopic << QStringList { "SHORT:5002:0+6" };
    QByteArray shortCrLf = shortTopic;
    shortCrLf.replace("\n", "\r\n");
    QTest::newRow("empty lines, CR LF") << shortCrLf << QStringList { "SHORT:5002:0+6" };
    QByteArray shortCr = shortTopic;
    shortCr.replace("\n", "\r");
    QTest::newRow("empty lines, lone CR") << shortCr << QStringList { "SHORT:5002:0+6" };
}

// Both searches count lines as the pane does, whatever the blocks' ends.
void FulltextSearchTest::linesCountedAcrossBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    const SharedSearchedList list = open("BLOCKS.LST", bytes);
    QVERIFY(list);
    Recorder sink(*list);
    searchListTopics(list->path, *list->topics, list->size, FulltextPattern("needle", {}), sink);
    QCOMPARE(sink.hits, expected);
    // Writes hits in the recorder's format, so that one expected list serves both searches. A
    // GrepHit brings the identifier itself, as grep works without a topic table.
    struct Places : GrepSink {
        bool hit(const GrepHit& h) override
        {
            out << QStringLiteral("%1:%2:%3+%4")
                       .arg(QString::fromLatin1(h.identifier.data(), qsizetype(h.identifier.size())))
                       .arg(h.line)
                       .arg(h.column)
                       .arg(h.length);
            return true;
        }
        QStringList out;
    } grep;
    QCOMPARE(int(grepListFile(list->path, FulltextPattern("needle", {}), grep).end), int(FulltextEnd::Done));
    QCOMPARE(grep.out, expected);
}

void FulltextSearchTest::lineLongerThanABlock()
{
    // The second line has 5 MB before its needle, twenty times the 256 KB of a block. The hit's
    // column must be the full 5242880 and not a place within some block.
    QByteArray bytes = separator('B', "LONG") + "\nTitle\n" + QByteArray(5 << 20, 'x') + "needle\nlast needle\n";
    const SharedSearchedList list = open("LONG.LST", bytes);
    QVERIFY(list);
    Recorder sink(*list);
    searchListTopics(list->path, *list->topics, list->size, FulltextPattern("needle", {}), sink);
    QCOMPARE(sink.hits, (QStringList { QStringLiteral("LONG:2:%1+6").arg(5 << 20), "LONG:3:5+6" }));
    // The sink gets the line whole, all 5242886 bytes of it, and not just the part around the hit.
    QCOMPARE(sink.lines.front().size(), (5 << 20) + 6);
}

void FulltextSearchTest::listOfAnotherSize_data()
{
    QTest::addColumn<QByteArray>("now");
    // The first 40 bytes still hold the header's "video". That no hit is reported shows that the
    // size is compared before any text is searched.
    QTest::newRow("shrank") << kList.left(40);
    QTest::newRow("grew") << kList + joinLines({ separator('D', "21FF"), "INT 21 - a video topic added" });
}

void FulltextSearchTest::listOfAnotherSize()
{
    QFETCH(QByteArray, now);
    const SharedSearchedList list = open("SHRINKS.LST", kList);
    QVERIFY(list);
    // The list changed size after its table was made: nothing from it is believed.
    QVERIFY(support::writeBytes(list->path, now));
    Recorder sink(*list);
    // The table and the size are still those of the old file; the walk compares that size with the
    // file it opens. Offsets of an outdated table would point into the wrong topics.
    const FulltextOutcome outcome = searchListTopics(list->path, *list->topics, list->size, FulltextPattern("video", {}), sink);
    QCOMPARE(int(outcome.end), int(FulltextEnd::Changed));
    QVERIFY(QString::fromStdString(outcome.note).contains("changed on disk"));
    QVERIFY(sink.hits.isEmpty());
}

void FulltextSearchTest::unreadableList()
{
    Recorder sink(*m_list);
    // The table is valid but the path names no file. The outcome differs from that of a changed
    // list, and its note must name the file.
    const FulltextOutcome outcome = searchListTopics(support::toPath(m_dir.path() + "/GONE.LST"), *m_list->topics, m_list->size,
        FulltextPattern("video", {}), sink);
    QCOMPARE(int(outcome.end), int(FulltextEnd::Unreadable));
    QVERIFY(QString::fromStdString(outcome.note).contains("GONE.LST"));
}

void FulltextSearchTest::sinkStops()
{
    Recorder sink(*m_list);
    sink.stopAfter = 2;
    const FulltextOutcome outcome = searchListTopics(m_list->path, *m_list->topics, m_list->size, FulltextPattern("video", {}),
        sink);
    // A stop asked for by the sink is told apart from a finished walk. The sample has five hits,
    // so exactly two show that nothing more was delivered after the sink said no.
    QCOMPARE(int(outcome.end), int(FulltextEnd::Stopped));
    QCOMPARE(sink.hits.size(), 2);
}

void FulltextSearchTest::cancelStops()
{
    // The flag is set before the search begins, so not even the first hit may arrive.
    std::atomic<bool> cancel { true };
    Recorder sink(*m_list);
    const FulltextOutcome outcome = searchListTopics(m_list->path, *m_list->topics, m_list->size, FulltextPattern("video", {}),
        sink, &cancel);
    QCOMPARE(int(outcome.end), int(FulltextEnd::Stopped));
    QVERIFY(sink.hits.isEmpty());
}

void FulltextSearchTest::folderLists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : { "b.lst", "A.LST", "notes.txt", "C.Lst" })
        QVERIFY(support::writeBytes(support::toPath(dir.path() + "/" + name), kList));
    const std::string folder = support::toPath(dir.path()) + "/";
    // The ending counts in either case and notes.txt is left out. The order is that of the bytes,
    // so the capitals A and C come before the small b.
    const std::vector<std::string> expected { folder + "A.LST", folder + "C.Lst", folder + "b.lst" };
    QCOMPARE(listPathsInFolder(folder), expected);
    QCOMPARE(folderOfList(folder + "A.LST"), folder);
    // A bare file name lies in the current folder, and the result keeps its closing slash, so a
    // file name can be appended directly.
    QCOMPARE(folderOfList("A.LST"), std::string("./"));
}

// A search reads: a list the user has not opened gets no index beside it.
void FulltextSearchTest::searchWritesNoIndex()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = support::toPath(dir.path() + "/OTHER.LST");
    QVERIFY(support::writeBytes(path, joinLines({ "head", separator('B', "1000"), "INT 10 - A video" })));
    std::string note;
    const SharedSearchedList list = openListForSearch(path, note);
    QVERIFY2(list, note.c_str());
    // Two topics: the header, which is always the first, and topic 1000. The table is complete, so
    // it was really built without leaving a file behind.
    QCOMPARE(list->topics->size(), std::size_t(2));
    // Hidden entries are listed too, so an index or a temporary file under a dotted name would
    // also be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { "OTHER.LST" });
}

// Each row is just the bytes of a list; what to expect is worked out in the test from the search
// that uses the topic table. The rows vary what grep has to find by itself: separators, the kinds
// of line break, the byte 26 that ends the text, and all of these at the ends of blocks.
void FulltextSearchTest::grepAgreesWithTheTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray sep = separator('B', "1000");
    // clang-format off
    QTest::newRow("sample") << kList;
    QTest::newRow("LF") << joinLines({ "Head video", sep, "INT 10 video", "text", separator('D', "21"), "t2 video" }, support::kLf);
    QTest::newRow("lone CR") << joinLines({ "Head video", sep, "INT 10 video", "text", separator('D', "21"), "t2 video" }, support::kCr);
    QTest::newRow("no separator") << joinLines({ "only video", "lines of video" });
    // The last line has no break after it, so its end is the end of the file.
    QTest::newRow("no separator, no final break") << joinLines({ "only video", "lines of video" }, support::kCrLf, false);
    // The text stops at byte 26 in the middle of a line: "more video" still counts, while the
    // "video" behind the byte and the one in the next line do not.
    QTest::newRow("byte 26 ends the text") << joinLines({ sep, "INT video", "more video\x1a video after", "video" });
    QTest::newRow("separator first") << joinLines({ sep, "INT 10 video", "e" });
    QTest::newRow("separators in a row") << joinLines({ sep, separator('D', "21"), "INT 21 video", separator('!', "Note"), separator('V', "10"), "x video" });
    // clang-format on
    // Long lines: the walk over the lines between hits takes 32 bytes a step there.
    const QByteArray longLine(70, 'w');
    // clang-format off
    QTest::newRow("separators in a row after long lines") << joinLines({ sep, "INT 10 video", longLine, longLine, separator('D', "21"),
               // clang-format on
               separator('E', "22"), separator('!', "Note"), longLine, "x video", longLine, longLine + " video" });
    // clang-format off
    QTest::newRow("long lines, mixed line ends") << QByteArray(sep + "\r\n" + longLine + "\r" + longLine + "\n" + longLine + "\r\n"
        // clang-format on
        + longLine + "\r\rvideo\r\n" + longLine + "\n" + separator('D', "21") + "\r" + separator('E', "22") + "\r" + longLine
        + "\n\rvideo\n");
    // clang-format off
    QTest::newRow("dashes that are no separator") << joinLines({ sep, "-------- video", "--------X-short", "video" });
    QTest::newRow("hits in the first and the last bytes") << joinLines({ "video head", sep, "title", "the last video" }, support::kCrLf, false);
    QTest::newRow("hits right after separators") << joinLines({ sep, "video title", separator('D', "21"), "video", separator('V', "10"), "video" });
    QTest::newRow("a separator ends the list") << joinLines({ "video", sep }, support::kCrLf, false);
    QTest::newRow("a separator and its break end the list") << joinLines({ "video", sep, "video", separator('D', "21") });
    // Topic 1000 has no hit of its own, so a search that jumps from hit to hit must still notice
    // both separators on the way and credit the last hit to topic 21.
    QTest::newRow("a separator without a hit, then one with") << joinLines({ "video", sep, "title", separator('D', "21"), "a video" });
    QTest::newRow("mixed line ends") << QByteArray("video\r\n" + sep + "\rvideo title\nline\r\r\nvideo\n" + separator('D', "21") + "\n\nvideo\r");
    // clang-format on
    QByteArray splitAtBlock = "Head\r\n" + sep + "\r\nTitle\r\n";
    // Built like the split in the line count rows: the CR becomes the last byte of the first block
    // and the LF the first of the second.
    while (splitAtBlock.size() + 42 < (256 << 10) - 1)
        splitAtBlock += QByteArray(40, 'e') + "\r\n";
    splitAtBlock += QByteArray((256 << 10) - 1 - int(splitAtBlock.size()), 'y') + "\r\nvideo\r\n" + separator('D', "21")
        + "\r\nvideo\r\n";
    QTest::newRow("CR LF split by the block's end") << splitAtBlock;
    QByteArray shortLines = "Head\n" + sep + "\nTitle\n" + QByteArray(5000, '\n') + "video\n" + separator('D', "21")
        + "\n\n\nvideo\n";
    QTest::newRow("thousands of empty lines") << shortLines;
    // Lists without separators whose topics are entries.
    QTest::newRow("a glossary") << QByteArray("GLOSSARY r1\r\n(c) video\r\n\r\nA20\r\n\tAddress line video.\r\n\r\n"
                                              "HMA\r\n\tHigh memory\r\n\tvideo area. See also A20.\r\n");
    QTest::newRow("an errata list") << QByteArray("BUGS video\n\nAAA   Adjust video\n\xC4\xC4\xC4\xC4\nOpcode  : 37\n\n"
                                                  "POP CS  Pop CS\n\xC4\xC4\xC4\nSee <AAA> video\n");
    QTest::newRow("CR LF split by a hit's place") << QByteArray("a\r\n" + sep + "\r\nvideo\r\n\r\nvideo\r\n");
    QTest::newRow("byte 26 right after a hit") << joinLines({ sep, "INT video\x1a" });
    // Byte 26 cuts the separator line in two, so the text ends within what would have been a
    // separator, and the "video" after it lies outside the text.
    QTest::newRow("byte 26 in a separator") << QByteArray("video\r\n" + sep.left(20) + "\x1a" + sep.mid(20) + "\r\nvideo\r\n");
    // A topic longer than a block, its hit far from its separator.
    QByteArray longTopic = "Head\r\n" + sep + "\r\nTitle\r\n";
    // 12000 lines of 45 bytes make 540000, more than two blocks. The identifier read in the first
    // block must still be known when the hit comes up in a later one.
    for (int i = 0; i < 12000; ++i)
        longTopic += "a line of a long topic, nothing of interest\r\n";
    longTopic += "video at its end\r\n" + separator('D', "21") + "\r\nvideo\r\n";
    QTest::newRow("a topic longer than a block") << longTopic;
    // Lines whose length moves the blocks' ends to every place in a line.
    QByteArray shifted = "Head video\n";
    for (int i = 0; i < 9000; ++i) {
        // The line lengths run through 0 to 60 again and again, and a separator follows every
        // seventh line, ending in CR LF and in a lone CR by turns. Most of this row's hits come
        // from the patterns "-" and "e".
        shifted += QByteArray(i % 61, 'e') + "\n";
        if (i % 7 == 0)
            shifted += separator('C', QByteArray::number(i)) + (i % 2 ? "\r\n" : "\r");
    }
    QTest::newRow("block ends everywhere") << shifted;
    QByteArray big = "Head\r\n" + sep + "\r\nTitle\r\n";
    for (int i = 0; i < 30000; ++i) {
        // Gives 31 lines with "video" among 30000, far apart, so most of the text is crossed
        // without a hit while the line numbers must go on counting.
        big += (i % 997 == 0) ? "a video line here\r\n" : "nothing of interest on this line\r\n";
        if (i % 5003 == 0)
            big += separator('C', QByteArray::number(i)) + "\r\nvideo title\r\n";
    }
    QTest::newRow("many blocks") << big;
    QByteArray bigCr = big;
    bigCr.replace("\r\n", "\r");
    QTest::newRow("many blocks, lone CR") << bigCr;
    // Hits before the first separator, in more than one block: whose they are is looked ahead for.
    QByteArray longHead = "Head video\r\n";
    // The lines with dashes look much like separators but are none, so they must neither end the
    // header nor start a topic, and the "video" in them still counts.
    for (int i = 0; i < 30000; ++i)
        longHead += (i % 1000 == 0) ? "x-------- video, -------- dashes\r\n-------- no separator video\r\n"
                                    : "a header line video\r\n";
    QTest::newRow("a header longer than a block") << longHead + sep + "\r\nINT video\r\n";
    // The separator is the very last thing in the file. It makes the long text before it a header,
    // although no topic text follows.
    QTest::newRow("a header longer than a block, a separator ending it") << longHead + sep;
    QTest::newRow("no separator, longer than a block") << longHead;
    // The separator comes after byte 26 and is therefore outside the text, so the list counts as
    // one without separators.
    QTest::newRow("no separator, byte 26 before one") << longHead + "\x1a" + sep + "\r\nINT video\r\n";
}

// tavolist grep finds the topics itself; it must see what the table gives.
// The hits before the first separator wait for one block at most, not for
// the whole list: a list without separators is searched in the memory of a
// block. Cut short at the first hit, the list is then still being read.
void FulltextSearchTest::grepStreamsHitsBeforeTheFirstSeparator()
{
    QByteArray bytes;
    // 200000 lines of 3 bytes are 600000 bytes, more than two blocks, with one hit in each line.
    for (int i = 0; i < 200000; ++i)
        bytes += "a\r\n";
    const std::string path = support::toPath(m_dir.path() + "/NOSEP.LST");
    QVERIFY(support::writeBytes(path, bytes));
    struct CutShort : GrepSink {
        bool hit(const GrepHit& h) override
        {
            // The file is cut from inside the first hit, while the search is still running. Had
            // the whole list been read before the first hit was handed out, the cut would go
            // unnoticed and the search would end as Done with all 200000 hits.
            if (hits++ == 0) {
                identifier = std::string(h.identifier);
                ::truncate(path.c_str(), 1000);
            }
            return true;
        }
        std::string path;
        std::string identifier;
        int hits = 0;
    } sink;
    sink.path = path;
    const FulltextOutcome outcome = grepListFile(path, FulltextPattern("a", {}), sink);
    // Without a separator there is no topic to name, so the hits carry the list's file name.
    QCOMPARE(sink.identifier, std::string("NOSEP.LST"));
    QCOMPARE(int(outcome.end), int(FulltextEnd::Changed));
    // Hits from the block already in memory may still arrive after the cut, so their number is not
    // fixed, only that some are missing.
    QVERIFY(sink.hits < 200000);
}

void FulltextSearchTest::grepAgreesWithTheTable()
{
    QFETCH(QByteArray, bytes);
    const SharedSearchedList list = open("AGREE.LST", bytes);
    QVERIFY(list);
    // Adds the line's text to the place, so that the comparison also covers the bytes that grep
    // hands over with a hit.
    struct Lines : GrepSink {
        bool hit(const GrepHit& h) override
        {
            out << QStringLiteral("%1:%2:%3+%4:")
                        .arg(QString::fromLatin1(h.identifier.data(), qsizetype(h.identifier.size())))
                        .arg(h.line)
                        .arg(h.column)
                        .arg(h.length)
                    + QString::fromLatin1(h.text.data(), qsizetype(h.text.size()));
            return true;
        }
        QStringList out;
    };
    // The patterns lead through different ways of searching: a plain text, a dash that also fills
    // the separators, one letter with its case kept, an expression that can match nothing, both
    // anchors, an expression with a fixed text at its end, and whole words.
    const std::pair<const char*, FulltextOptions> patterns[] = { { "video", {} }, { "-", {} }, { "e", { true, false, false } },
        { "x*", { false, false, true } }, { "^[a-z]+", { false, false, true } }, { "video$", { false, true, true } },
        { "[a-z ]*video\\b", { false, false, true } }, { "video", { false, true, false } } };
    for (const auto& [text, options] : patterns) {
        const FulltextPattern pattern(text, options);
        Recorder table(*list);
        searchListTopics(list->path, *list->topics, list->size, pattern, table);
        QStringList expected;
        // The recorder's two lists run in step, so one index gives a hit's place and its line.
        for (int i = 0; i < table.hits.size(); ++i) {
            QString hit = table.hits[i];
            expected << hit.replace(hit.lastIndexOf(':') + 1, 0, QString()) + ":" + QString::fromLatin1(table.lines[i]);
        }
        // Recorder writes "id:line:col+len"; the grep line adds ":text".
        Lines grep;
        QCOMPARE(int(grepListFile(list->path, pattern, grep).end), int(FulltextEnd::Done));
        QCOMPARE(grep.out, expected);
        // The count places no hit, yet finds the same lines and hits.
        GrepCount count;
        QCOMPARE(int(countListFile(list->path, pattern, count).end), int(FulltextEnd::Done));
        QCOMPARE(count.hits, std::int64_t(table.hits.size()));
        // A line with several hits counts once here but several times in hits; for the pattern "-"
        // the two numbers can lie far apart.
        QCOMPARE(count.lines, std::int64_t(table.places.size()));
    }
}

// Makes a QCoreApplication only: nothing here needs a window, so the tests run without a display.
QTEST_GUILESS_MAIN(FulltextSearchTest)
#include "fulltext_search_test.moc"

void FulltextSearchTest::listCutShortWhileItIsRead_data()
{
    QTest::addColumn<int>("cutTo");
    // clang-format off
    QTest::newRow("emptied")                  << 0;
    QTest::newRow("within the first block")   << 100;
    // 300000 lies in the second block, which runs from 262144 to 524288: some of its bytes are
    // still there and the rest are gone.
    QTest::newRow("within the block read")    << 300000;
    // Only the last 10 of 786432 bytes are lost, so the cut shows at the third block at the
    // earliest.
    QTest::newRow("within the last page")     << 3 * 65536 * 4 - 10;
    // clang-format on
}

void FulltextSearchTest::listCutShortWhileItIsRead()
{
    // Three blocks of lines; the second is read after the list was cut.
    QFETCH(int, cutTo);
    QByteArray bytes;
    while (bytes.size() < 3 * 65536 * 4)
        bytes += "0123456789abcdef0123456789abcdef0123456789abcdef012345678901\r\n";
    // The lines of 62 bytes do not add up to three blocks, so the text is trimmed by hand: two
    // bytes short of 786432, then a line break to close it at exactly that size.
    bytes.truncate(3 * 65536 * 4 - 2);
    bytes += "\r\n";
    const std::string path = support::toPath(m_dir.path() + "/CUT.LST");
    QVERIFY(support::writeBytes(path, bytes));
    RandomAccessFile file;
    QVERIFY(file.open(path));
    const auto size = std::int64_t(bytes.size());
    // The size is fixed here, before the cut. It is what later reads are measured against, so a
    // file that has become shorter can be told from one that has simply ended.
    ListBlocks blocks(file, size);
    BlockCut cut;
    std::string error;
    QCOMPARE(int(blocks.read(0, cut, error)), int(BlockRead::Cut));
    QCOMPARE(QByteArray(blocks.data(), 64), bytes.left(64));
    // The next read starts behind the bytes the first block could use, not at a fixed multiple of
    // the block size.
    const auto next = std::int64_t(cut.usable);
    QVERIFY(next < size);
    // Cuts the file through its path while it is still open. The open file sees the new length, as
    // both are the same file.
    QCOMPARE(::truncate(path.c_str(), cutTo), 0);
    std::int64_t at = next;
    BlockRead read = BlockRead::Cut;
    // Reads on block by block while reads succeed, since the smallest cut shows only near the end.
    // Reaching the old size without a complaint would leave read at Cut and fail the test.
    while (read == BlockRead::Cut && at < size) {
        read = blocks.read(at, cut, error);
        at += std::int64_t(cut.usable);
    }
    QCOMPARE(int(read), int(BlockRead::Shrank));
}

void FulltextSearchTest::searchesOfAListCutShortUnderThem_data()
{
    QTest::addColumn<bool>("window");
    QTest::newRow("tavolist grep") << false;
    QTest::newRow("the window's search") << true;
}

void FulltextSearchTest::searchesOfAListCutShortUnderThem()
{
    // A megabyte of topics; the first hit cuts the list to its first topics.
    QFETCH(bool, window);
    QByteArray bytes;
    // The identifiers are hexadecimal and count up from 1000, so every topic has its own. The list
    // grows past 1 MB, which is more than four blocks.
    for (int i = 0; bytes.size() < (1 << 20); ++i)
        bytes += joinLines(
            { separator('B', QByteArray::number(0x1000 + i, 16)), "INT 10 - VIDEO - topic " + QByteArray::number(i),
                "\tneedle in the text of the topic, and more text after it to fill the line", "" });
    const SharedSearchedList list = open("CUTSHORT.LST", bytes);
    QVERIFY(list);
    const std::string path = list->path;
    // Besides its separator a topic has at least 103 bytes: 26 for the title line, 75 for the
    // needle's and 2 for the empty one. A block of 262144 bytes thus holds no more than 2545
    // needles, and the limit of 3000 below leaves room for one block of hits.
    int hits = 0;
    auto cutOnFirst = [&] {
        if (hits++ == 0)
            QCOMPARE(::truncate(path.c_str(), 5000), 0);
    };
    FulltextOutcome outcome;
    // The two searches take different sink types, so each gets a small sink of its own around the
    // same function. Both go on after the cut; it is the search that has to notice it.
    if (window) {
        struct Cutter : FulltextSink {
            std::function<void()> onHit;
            bool hit(const FulltextHit&, std::string_view) override
            {
                onHit();
                return true;
            }
        } sink;
        sink.onHit = cutOnFirst;
        outcome = searchListTopics(path, *list->topics, list->size, FulltextPattern("needle", {}), sink);
    } else {
        struct Cutter : GrepSink {
            std::function<void()> onHit;
            bool hit(const GrepHit&) override
            {
                onHit();
                return true;
            }
        } sink;
        sink.onHit = cutOnFirst;
        outcome = grepListFile(path, FulltextPattern("needle", {}), sink);
    }
    QCOMPARE(int(outcome.end), int(FulltextEnd::Changed));
    QVERIFY2(QString::fromStdString(outcome.note).contains("changed on disk"), outcome.note.c_str());
    // Only hits of the bytes the list held: its first block, no zeros past its new end.
    QVERIFY2(hits > 0 && hits < 3000, qPrintable(QString::number(hits)));
}

void FulltextSearchTest::textEndAndLoneCr_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("loneCr");                                                       // -1 for none
    const QByteArray lines = QByteArray("0123456789abcdef0123456789abcd\r\n").repeated(8); // 256 bytes
    // clang-format off
    QTest::newRow("CR LF only")             << QByteArray("ab\r\ncd\r\n")  << 8   << -1;
    // A CR with no LF right behind it is a lone one. Its place counts from 0, so here it is byte
    // 2.
    QTest::newRow("a lone CR")              << QByteArray("ab\rcd\r\n")     << 7   << 2;
    QTest::newRow("a CR at the very end")   << QByteArray("ab\r\ncd\r")     << 7   << 6;
    // The CR stands behind byte 26 and so outside the text; it is not reported.
    QTest::newRow("a CR after the byte 26") << QByteArray("ab\r\n\x1a\rx") << 4   << -1;
    QTest::newRow("a CR before the byte 26") << QByteArray("ab\r\x1a")       << 3   << 2;
    // The repeated lines are 256 bytes, so "x" is byte 256, the CR byte 257 and "y" byte 258.
    // Another 256 bytes follow, which puts byte 26 at 515.
    QTest::newRow("far in, lone CR first")  << lines + "x\ry" + lines + "\x1a" << 515 << 257;
    QTest::newRow("far in, byte 26 first")  << lines + "\x1a\ry" + lines     << 256 << -1;
    // The CR LF spans two steps of 64 bytes: no lone CR there.
    QTest::newRow("far in, a CR LF across steps") << QByteArray(63, 'x') + "\r\n" + lines + "\ry" << 323 << 321;
    // clang-format on
}

void FulltextSearchTest::textEndAndLoneCr()
{
    QFETCH(QByteArray, text);
    QFETCH(int, end);
    QFETCH(int, loneCr);
    const std::string_view bytes(text.constData(), std::size_t(text.size()));
    // Starts as 0, a valid place, so the rows without a lone CR pass only if the function itself
    // writes npos.
    std::size_t lone = 0;
    QCOMPARE(int(findTextEnd(bytes, &lone)), end);
    QCOMPARE(lone == std::string_view::npos ? -1 : int(lone), loneCr);
    // The place of the lone CR is optional: with a null pointer the end found must be the same.
    QCOMPARE(int(findTextEnd(bytes, nullptr)), end);
}
