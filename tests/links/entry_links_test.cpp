// The links of the lists read as entries: the references of an entry, and
// their resolving by name in the open list or the folder's glossary.

#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "links/entry_references.h"
#include "links/link_resolver.h"
#include "support/list_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tavo;

namespace {

// Entry heads stand at the line start and their text is indented by a tab. One "See also" is
// capitalised, wraps onto a second line and ends at a full stop; the other is lower case and ends
// with its line. UMB has no entry here, so it must stay unresolved, while "a20" differs from its
// entry A20 only in case.
const QByteArray kGlossary = "GLOSSARY r1\n(c) 2026\n\n"
                             "A20\n\tAddress line 20.  See also Gate A20,\n\tHigh Memory Area.\n\n"
                             "Gate A20\n\tWhat drives A20.\n\n"
                             "High Memory Area\n\tAbove one megabyte.  see also a20, UMB\n";

// A head holds the name, two or more blanks and a description, so POP CS keeps its single blank as
// part of the name. NOWHERE and CMP4S are named in the texts but have no entry, which gives the
// unresolved cases. Each hex escape is followed by a backslash, so no later character is drawn
// into it.
const QByteArray kErrata = "BUGS r1\n\n"
                           "AAA   Adjust\n\xC4\xC4\xC4\xC4\nSee <POP CS>, <acknowledgements> and <NOWHERE>.\n\n"
                           "POP CS  Pop CS\n\xC4\xC4\xC4\nSee also AAA, CMP4S\n\n"
                           "Acknowledgements\n\xC4\xC4\xC4\nThanks.\n";

// The catalogue and its feedback last only for this call; the shared store is what the caller
// keeps and hands to the resolver.
SharedTopicStore loadList(const std::string& path)
{
    SilentCatalogueFeedback feedback;
    ListCatalogue catalogue(feedback);
    catalogue.setListPath(path);
    catalogue.fill(true);
    return catalogue.topicStore();
}

} // namespace

// Qt Test calls init() before each data row as well as before each plain test, so no row sees
// files written by another. That matters for the glossary search, which depends on what else lies
// in the folder.
class EntryLinksTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void references_data();
    void references();
    void resolvesInTheOpenList_data();
    void resolvesInTheOpenList();
    void glossaryOfTheFolder_data();
    void glossaryOfTheFolder();

private:
    // Stops the whole run with qFatal when the file cannot be written: QVERIFY returns without a
    // value and so cannot be used in a function that returns a string.
    std::string write(const char* name, const QByteArray& bytes)
    {
        const std::string path = support::toPath(m_dir->filePath(name));
        if (!support::writeBytes(path, bytes))
            qFatal("cannot write %s", name);
        return path;
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void EntryLinksTest::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which removes its files from
    // disk.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void EntryLinksTest::references_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    // Line and column both count from 0, and the column is that of the name itself, not of the
    // bracket: in "See <POP CS>" the bracket is at 4 and the name at 5.
    QTest::addColumn<QStringList>("found"); // line:column:text
    // clang-format off
    QTest::newRow("angle brackets") << QByteArrayList { "AAA", "See <POP CS> and <RDTSC>." }
                                    << QStringList { "1:5:POP CS", "1:18:RDTSC" };
    // A tab counts as one column: the tab is 0, "See also " takes 1 to 9, and the first name
    // starts at 10. The text behind the full stop gives no reference.
    QTest::newRow("see also to the full stop")
        << QByteArrayList { "x", "\tSee also High Memory Area, Real Mode.  Not this." }
        << QStringList { "1:10:High Memory Area", "1:28:Real Mode" };
    QTest::newRow("lower case, no full stop") << QByteArrayList { "x", "\tsee also CBIOS" }
                                              << QStringList { "1:10:CBIOS" };
    QTest::newRow("going on after a comma") << QByteArrayList { "x", "See also SUB4S,", "\t  CMP4S, ROL4", "ROR4, x" }
                                            << QStringList { "1:9:SUB4S", "2:3:CMP4S", "2:10:ROL4" };
    // POP CS can be found both as a bracketed name and as an item of the list. It must come out
    // once, without its brackets, and in its place by column.
    QTest::newRow("a bracketed name in the list once")
        << QByteArrayList { "x", "See also CMP4S, <POP CS>" } << QStringList { "1:9:CMP4S", "1:17:POP CS" };
    QTest::newRow("no word of its own") << QByteArrayList { "x", "Foresee also this" } << QStringList {};
    QTest::newRow("unclosed and empty brackets") << QByteArrayList { "x", "a <> b < c", "<d" } << QStringList {};
    // clang-format on
}

void EntryLinksTest::references()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QStringList, found);
    // The views point into the byte arrays of `lines`, which therefore has to stay alive and
    // unchanged until the references have been compared.
    std::vector<std::string_view> views;
    for (const QByteArray& line : lines)
        views.emplace_back(line.constData(), std::size_t(line.size()));
    QStringList got;
    for (const TopicReference& ref : entryReferences(views))
        got << QString("%1:%2:%3")
                   .arg(ref.line)
                   .arg(ref.column)
                   .arg(QString::fromLatin1(ref.text.data(), qsizetype(ref.text.size())));
    QCOMPARE(got, found);
}

void EntryLinksTest::resolvesInTheOpenList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("topicOf");   // the entry whose references are resolved
    // Each string is "text>identifier": the left side as the entry writes it, the right side as
    // the list spells the head. "acknowledgements>Acknowledgements" thus shows that case is
    // ignored in the search but kept in the result.
    QTest::addColumn<QStringList>("resolved"); // text -> identifier, or "-"
    // clang-format off
    QTest::newRow("errata") << kErrata << QByteArray("AAA")
                            << QStringList { "POP CS>POP CS", "acknowledgements>Acknowledgements", "NOWHERE>-" };
    QTest::newRow("errata see also") << kErrata << QByteArray("POP CS") << QStringList { "AAA>AAA", "CMP4S>-" };
    QTest::newRow("glossary") << kGlossary << QByteArray("A20")
                              << QStringList { "Gate A20>Gate A20", "High Memory Area>High Memory Area" };
    QTest::newRow("glossary in another case") << kGlossary << QByteArray("High Memory Area")
                                              << QStringList { "a20>A20", "UMB>-" };
    // clang-format on
}

void EntryLinksTest::resolvesInTheOpenList()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, topicOf);
    QFETCH(QStringList, resolved);
    const std::string path = write("LIST.LST", list);
    const SharedTopicStore store = loadList(path);
    LinkResolver resolver;
    resolver.setOpenList(path, store);
    // These lists have no separator lines. If one were taken for a separated list, its references
    // would not be read as those of an entry.
    QVERIFY(resolver.openListKind() != ListKind::Separated);
    // The store's size stands for "not found", being one past the last index; the check after the
    // loop then stops the test before any offset is asked for.
    std::size_t topic = store->size();
    for (std::size_t i = 0; i < store->size(); ++i)
        if (store->identifier(i) == topicOf.toStdString())
            topic = i;
    QVERIFY(topic < store->size());
    // The store's offsets count bytes from the start of the file, and the file was written from
    // `list` unchanged, so the entry can be cut from memory.
    const std::string bytes = list.mid(store->offset(topic), store->length(topic)).toStdString();
    QStringList got;
    for (const TopicReference& ref : resolver.references(bytes)) {
        const LinkResolution r = resolver.resolveReference(ref.text, store->identifier(topic));
        got << QString::fromStdString(std::string(ref.text) + ">" + (r.resolved() ? r.identifier : "-"));
        // A name found must lead to the open list itself, the one list in this folder.
        if (r.resolved())
            QCOMPARE(r.listPath, path);
    }
    QCOMPARE(got, resolved);
}

void EntryLinksTest::glossaryOfTheFolder_data()
{
    QTest::addColumn<QStringList>("files"); // name=g (a glossary) or name=e (an errata list)
    QTest::addColumn<QString>("glossary");
    // Both files have the content of a glossary; the one that also has the name is expected.
    QTest::newRow("by its name") << QStringList { "A.LST=g", "GLOSSARY.LST=g" } << "GLOSSARY.LST";
    QTest::newRow("by its content") << QStringList { "86BUGS.LST=e", "TERMS.lst=g" } << "TERMS.lst";
    // The name alone is not enough: with the content of an errata list, GLOSSARY.LST does not
    // count as a glossary.
    QTest::newRow("a name that is not one") << QStringList { "GLOSSARY.LST=e" } << "";
    QTest::newRow("none") << QStringList { "86BUGS.LST=e" } << "";
}

void EntryLinksTest::glossaryOfTheFolder()
{
    QFETCH(QStringList, files);
    QFETCH(QString, glossary);
    // Ends up as the last file of the row, so the order of `files` decides which list is open when
    // the glossary is looked for.
    std::string open;
    for (const QString& file : files) {
        const QStringList parts = file.split('=');
        open = write(parts[0].toLatin1().constData(), parts[1] == "g" ? kGlossary : kErrata);
    }
    LinkResolver resolver;
    resolver.setOpenList(open, loadList(open));
    const std::string found = resolver.glossaryPath();
    QCOMPARE(QString::fromStdString(found.empty() ? std::string() : fileNameOf(found)), glossary);
    if (!found.empty()) {
        // Two blanks and lower case still have to find "Gate A20": both runs of blanks and case
        // are levelled in the search.
        const LinkResolution entry = resolver.resolveEntry(found, "gate  a20");
        QVERIFY(entry.resolved());
        QCOMPARE(QString::fromStdString(entry.identifier), QString("Gate A20"));
        // The glossary itself is readable, so a missing term is reported as NoTopic and not as a
        // missing or unreadable list.
        const LinkResolution missing = resolver.resolveEntry(found, "Protected Mode");
        QCOMPARE(int(missing.status), int(LinkResolution::Status::NoTopic));
    }
}

QTEST_GUILESS_MAIN(EntryLinksTest)
#include "entry_links_test.moc"
