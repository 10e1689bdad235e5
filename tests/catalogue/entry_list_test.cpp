// Lists without separator lines read as entries: recognising their kind,
// the glossary's and the errata list's topics, their index.

#include "support/catalogue_records.h"
#include "support/list_files.h"

#include "catalogue/errata_scanner.h"
#include "catalogue/glossary_scanner.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_kind.h"

#include <QTemporaryDir>
#include <QTest>

using support::record;
using tavo::ListCatalogue;
using tavo::ListKind;
using FieldsTable = support::FieldsTable;

// Checks how a list without separator lines is recognised and cut into topics. The kind is told
// from the text first; a scan then gives each topic an identifier, a title, a category, an offset
// and a length, with the introduction, if there is one, in front as [List Info]. The two sample
// lists are shared by several tests, so a byte added to them shifts the offsets expected in
// entries_data(). A scan also leaves an index beside the list, which a later fill() reads instead
// of the list.
Q_DECLARE_METATYPE(ListKind)

namespace {

// A term is a line after a blank one with a tabbed line below it. The introduction takes 12 + 9 +
// 1 = 22 bytes and A20 takes 4 + 21 + 1 = 26, so HMA starts at 48. Its 61 bytes run to the end,
// because the last block has no tab and stays part of it.
const QByteArray kGlossary = "GLOSSARY r1\n"
                             "(c) 2026\n"
                             "\n"
                             "A20\n"
                             "\tAddress line. More.\n"
                             "\n"
                             "HMA\n"
                             "\tHigh memory\n"
                             "\tarea. See also A20.\n"
                             "\n"
                             "Not a term\n"
                             "plain text\n";

// A heading is a line with a rule of \xC4 bytes below it. The introduction takes 8 + 1 = 9 bytes
// and AAA takes 13 + 5 + 13 + 1 = 32, so POP CS starts at 41 and its 15 + 4 + 10 = 29 bytes reach
// the end.
const QByteArray kErrata = "BUGS r1\n"
                           "\n"
                           "AAA   Adjust\n"
                           "\xC4\xC4\xC4\xC4\n"
                           "Opcode  : 37\n"
                           "\n"
                           "POP CS  Pop CS\n"
                           "\xC4\xC4\xC4\n"
                           "See <AAA>\n";

} // namespace

class EntryListTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void recognition_data();
    void recognition();
    void entries_data();
    void entries();
    void indexKeepsEntries();
    void headings_data();
    void headings();
    void sentences_data();
    void sentences();

private:
    std::string write(const QByteArray& bytes, const char* name = "LIST.LST");

    std::unique_ptr<QTemporaryDir> m_dir;
    support::RecordingFeedback m_feedback;
};

void EntryListTest::init()
{
    // Qt Test calls init() before each data row, so every row gets an empty folder. An index left
    // by the row before could make fill() answer IndexFile where Scan is expected.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_feedback.reset();
}

std::string EntryListTest::write(const QByteArray& bytes, const char* name)
{
    const std::string path = m_dir->path().toStdString() + "/" + name;
    // QVERIFY does not work here: on failure it returns without a value, which a function that
    // returns a string cannot do. qFatal() ends the whole run instead.
    if (!support::writeBytes(path, bytes))
        qFatal("cannot write %s", path.c_str());
    return path;
}

void EntryListTest::recognition_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<ListKind>("kind");
    QTest::newRow("glossary") << kGlossary << ListKind::Glossary;
    QTest::newRow("errata") << kErrata << ListKind::Errata;
    // Works on a copy, as replace() changes the array it is called on and kGlossary is const.
    QTest::newRow("glossary with CR LF") << QByteArray(kGlossary).replace("\n", "\r\n") << ListKind::Glossary;
    // One separator line, before or after the entries, outweighs all terms and headings in the
    // text.
    QTest::newRow("a separator first") << support::separator('!') + "\n" + kGlossary << ListKind::Separated;
    QTest::newRow("a separator after the entries") << kErrata + support::separator('A') + "\n" << ListKind::Separated;
    // Weak evidence falls back to Separated. One heading is too few where the two of kErrata
    // suffice, a rule needs at least three \xC4 bytes, and the line above it must not be blank.
    QTest::newRow("one heading") << QByteArray("Intro\n\nAAA  x\n\xC4\xC4\xC4\ntext\n") << ListKind::Separated;
    QTest::newRow("rules under blank lines") << QByteArray("a\n\n\xC4\xC4\xC4\n\n\xC4\xC4\xC4\n") << ListKind::Separated;
    QTest::newRow("two dashes are no rule") << QByteArray("A\n\xC4\xC4\nB\n\xC4\xC4\n") << ListKind::Separated;
    QTest::newRow("terms without a tab") << QByteArray("t\n\nA\n  x\n\nB\n  y\n") << ListKind::Separated;
    QTest::newRow("plain text") << QByteArray("Some notes.\n\nMore notes.\n") << ListKind::Separated;
    QTest::newRow("empty") << QByteArray() << ListKind::Separated;
}

void EntryListTest::recognition()
{
    QFETCH(QByteArray, text);
    QFETCH(ListKind, kind);
    QCOMPARE(tavo::recogniseListKind(std::string_view(text.constData(), std::size_t(text.size()))), kind);
    // Reading from the file must lead to the same kind as the text in memory, for an empty file
    // too.
    QCOMPARE(tavo::recogniseListFile(write(text)), kind);
}

void EntryListTest::entries_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<FieldsTable>("topics");
    // The title is the first sentence of the description. That of HMA runs over two lines, which
    // are joined with a blank before the cut after "area."
    QTest::newRow("glossary") << kGlossary
                              << FieldsTable {
                                     record("[List Info]", "GLOSSARY r1", "!", 0, 22),
                                     record("A20", "Address line.", "*", 22, 26),
                                     // the line after a blank one is no term without a tab after it
                                     record("HMA", "High memory area.", "*", 48, 61),
                                 };
    // Here the title is the second column of the heading. The row after this one opens with a
    // heading at offset 0, so it gets no [List Info] record.
    QTest::newRow("errata") << kErrata
                            << FieldsTable {
                                   record("[List Info]", "BUGS r1", "!", 0, 9),
                                   record("AAA", "Adjust", "C", 9, 32),
                                   record("POP CS", "Pop CS", "C", 41, 29),
                               };
    // clang-format off
    QTest::newRow("errata without an introduction")
        << QByteArray("A  a\n\xC4\xC4\xC4\nB  b\n\xC4\xC4\xC4\n")
        << FieldsTable { record("A", "a", "C", 0, 9), record("B", "b", "C", 9, 9) };
    // clang-format on
}

void EntryListTest::entries()
{
    QFETCH(QByteArray, text);
    QFETCH(FieldsTable, topics);
    ListCatalogue catalogue(m_feedback);
    catalogue.setListPath(write(text));
    QCOMPARE(catalogue.fill(false), ListCatalogue::Source::Scan);
    QVERIFY(m_feedback.errors.empty());
    QCOMPARE(tavo::fieldsOf(catalogue.topics()), topics);
    // Only the category of the last topic is looked up: * is row 54 and C is row 5.
    QVERIFY(catalogue.presenceMarks().isSet(tavo::categoryRowOf(topics.back().category[0])));
}

void EntryListTest::indexKeepsEntries()
{
    const std::string path = write(kErrata, "86BUGS.LST");
    ListCatalogue first(m_feedback);
    first.setListPath(path);
    QCOMPARE(first.fill(false), ListCatalogue::Source::Scan);
    // A second catalogue starts without topics, so what it shows comes from the index that the
    // first fill() wrote beside the list.
    ListCatalogue second(m_feedback);
    second.setListPath(path);
    QCOMPARE(second.fill(false), ListCatalogue::Source::IndexFile);
    QCOMPARE(tavo::fieldsOf(second.topics()), tavo::fieldsOf(first.topics()));
    // The kind must be known even when the topics were not scanned from the list.
    QCOMPARE(second.kind(), ListKind::Errata);
    QCOMPARE(int(second.topics().size()), 3);
}

void EntryListTest::headings_data()
{
    QTest::addColumn<QByteArray>("heading");
    QTest::addColumn<QByteArray>("identifier");
    QTest::addColumn<QByteArray>("title");
    // clang-format off
    QTest::newRow("two blanks") << QByteArray("AAA   Adjust After BCD Addition") << QByteArray("AAA")
                                << QByteArray("Adjust After BCD Addition");
    // One blank belongs to the identifier; only two or more blanks, or a tab, end it.
    QTest::newRow("a blank in the mnemonic") << QByteArray("POP CS   Pop Code Segment") << QByteArray("POP CS")
                                             << QByteArray("Pop Code Segment");
    QTest::newRow("a tab") << QByteArray("RDTSC\tRead Counter") << QByteArray("RDTSC") << QByteArray("Read Counter");
    // Without a second column the whole heading serves as identifier and as title.
    QTest::newRow("one column") << QByteArray("Acknowledgements") << QByteArray("Acknowledgements")
                                << QByteArray("Acknowledgements");
    // \x14 and \x17 part the fields of an index line, so a heading gets blanks in their place. The
    // literal is in two pieces because the B would otherwise be read as a further hexadecimal
    // digit of \x14.
    QTest::newRow("index field bytes") << QByteArray("A\x14" "B  t\x17t") << QByteArray("A B") << QByteArray("t t");
    // clang-format on
}

void EntryListTest::headings()
{
    QFETCH(QByteArray, heading);
    QFETCH(QByteArray, identifier);
    QFETCH(QByteArray, title);
    const tavo::ErrataHeading split = tavo::splitErrataHeading(heading.toStdString());
    QCOMPARE(QByteArray::fromStdString(split.identifier), identifier);
    QCOMPARE(QByteArray::fromStdString(split.title), title);
}

void EntryListTest::sentences_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("sentence");
    QTest::newRow("full stop") << QByteArray("One. Two.") << 40 << QByteArray("One.");
    // The dot in 1.5 has a digit right after it and does not end the sentence.
    QTest::newRow("a dot inside a word") << QByteArray("Uses 1.5 volts. Two.") << 40 << QByteArray("Uses 1.5 volts.");
    QTest::newRow("no full stop") << QByteArray("see also CBIOS") << 40 << QByteArray("see also CBIOS");
    // The first 12 characters are "aaaa bbbb cc", and the cut goes back to the last blank before
    // the dots are added. The next row has no blank to go back to, so it is cut inside the word,
    // and its 12 + 3 = 15 characters show that the dots do not count towards the limit.
    QTest::newRow("cut at a word") << QByteArray("aaaa bbbb cccc dddd") << 12 << QByteArray("aaaa bbbb...");
    QTest::newRow("one long word") << QByteArray("aaaaaaaaaaaaaaaa") << 12 << QByteArray("aaaaaaaaaaaa...");
}

void EntryListTest::sentences()
{
    QFETCH(QByteArray, text);
    QFETCH(int, limit);
    QFETCH(QByteArray, sentence);
    QCOMPARE(QByteArray::fromStdString(tavo::firstSentence(text.toStdString(), std::size_t(limit))), sentence);
}

QTEST_GUILESS_MAIN(EntryListTest)
#include "entry_list_test.moc"
