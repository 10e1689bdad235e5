/*
 * Checks how a target text such as "INT 21/AH=4Ch" or "#01234" becomes a list file, a topic and
 * byte offsets, using small lists written to a temporary folder. A list is first loaded into a
 * topic store and given to a LinkResolver with setOpenList(); resolve() then looks in that store
 * or in the other lists of the same folder. The open list is a snapshot that changes on disk do
 * not touch, whereas the other lists are read again once their files change. Several tests
 * rewrite, rename or remove files between two resolve() calls to hold the resolver to this
 * difference.
 */
#include "catalogue/list_catalogue.h"
#include "catalogue/list_opening.h"
#include "catalogue/list_text.h"
#include "links/link_resolver.h"
#include "support/link_lists.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavo;

namespace {

using NoFeedback = SilentCatalogueFeedback;

// The folder's list, loaded as the viewer's open list.
SharedTopicStore loadList(const std::string& path)
{
    // Declared before the catalogue, so it is destroyed after it and is there for as long as the
    // catalogue may report to it.
    NoFeedback feedback;
    ListCatalogue catalogue(feedback);
    catalogue.setListPath(path);
    catalogue.fill(true);
    // The store is shared, so it outlives the catalogue that filled it.
    return catalogue.topicStore();
}

std::string readAll(const std::string& path)
{
    // Opened without QIODevice::Text: line ends stay as they are on disk, and positions in the
    // string equal the file offsets the resolver reports.
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

} // namespace

// The tests alter the lists in the folder, so each one, and each data row, starts from a newly
// written folder made in init().
class LinkResolverTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void resolves_data();
    void resolves();
    void tableAnchorIsTheTableLine();
    void tableInASeparatorLineLeadsNowhere();
    void replacedOpenListKeepsItsTables();
    void interruptListFromAnotherList();
    void changedListIsLoadedAgain();
    void letterInTheCategoryField();
    void badFolders_data();
    void badFolders();
    void writesNoIndexFiles();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::string path(const char* name) const { return support::toPath(m_dir->filePath(name)); }
};

void LinkResolverTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    support::writeLinkFolder(m_dir->path());
}

void LinkResolverTest::resolves_data()
{
    QTest::addColumn<QString>("open"); // the open list
    QTest::addColumn<QString>("from"); // the identifier of the topic the target stands in
    QTest::addColumn<QString>("target");
    // An empty list name is the mark for "must not resolve"; the title is then not looked at.
    QTest::addColumn<QString>("list");  // "" when it does not resolve
    QTest::addColumn<QString>("title"); // its start

    const QString in = support::kLinkInterruptList;
    // clang-format off
    QTest::newRow("int ah, the general one") << in << "" << "INT 21/AH=4Ch" << in << "INT 21 - DOS 2+ - \"EXIT\"";
    // The target names no interrupt, so it is taken from the referring topic: "2100" starts with
    // 21, which makes this INT 21/AH=4Ch.
    QTest::newRow("ah from the topic") << in << "2100" << "AH=4Ch" << in << "INT 21 - DOS 2+ - \"EXIT\"";
    // Without a referring topic there is nothing to take the interrupt from, and the same target
    // leads nowhere.
    QTest::newRow("ah without interrupt") << in << "" << "AH=4Ch" << "" << "";
    QTest::newRow("int ax") << in << "" << "INT 2F/AX=1600h" << in << "INT 2F - MS Windows";
    // Topics for AX=4F02h exist both with and without a BX value. BX=0001h picks the special one;
    // the next row leaves BX out and must get the general one.
    QTest::newRow("ax and bx") << in << "" << "INT 10/AX=4F02h/BX=0001h" << in << "INT 10 - VESA - SET MODE FOR VENDOR B";
    QTest::newRow("ax picks the general") << in << "" << "INT 10/AX=4F02h" << in << "INT 10 - VESA SuperVGA";
    QTest::newRow("bl") << in << "" << "INT 10/AH=12h/BL=10h" << in << "INT 10 - VIDEO - ALTERNATE";
    // The topic found is the one that also asks for BL=10h: a target that says less than the topic
    // still reaches it when there is no more general one.
    QTest::newRow("ah finds the bl topic") << in << "" << "INT 10/AH=12h" << in << "INT 10 - VIDEO - ALTERNATE";
    QTest::newRow("word register") << in << "" << "INT 10/AX=007Fh/BX=A500h" << in << "INT 10 - VIDEO VENDOR A";
    // The interrupt again comes from the referring identifier, 1A from "1AB10ASF8086", while AX
    // and SF come from the target.
    QTest::newRow("sf") << in << "1AB10ASF8086" << "AX=B10Ah/SF=1004h" << in << "INT 1A - PCI BIOS - VENDOR CALL 1004h";
    // Several topics share INT 03 and the quoted word selects by title. Without a word, or with
    // one that no title has, the first topic in the list is taken, as the next two rows show.
    QTest::newRow("quoted word") << in << "" << "INT 03\"CPU\"" << in << "INT 03 - CPU-generated";
    QTest::newRow("no word: first") << in << "" << "INT 03" << in << "INT 03 - VENDOR DEBUGGER";
    QTest::newRow("word nowhere: first") << in << "" << "INT 03\"FPU\"" << in << "INT 03 - VENDOR DEBUGGER";
    QTest::newRow("no such topic") << in << "" << "INT 21/AH=99h" << "" << "";
    QTest::newRow("table") << in << "" << "#01234" << in << "INT 10 - VESA SuperVGA";
    // The table is found, so its own topic wins; the topic behind "at" is used just when the table
    // is missing, as with #09999 two rows below.
    QTest::newRow("table at") << in << "" << "#00602 at INT 16/AX=6F07h" << in << "INT 16 - VENDOR C";
    QTest::newRow("missing table") << in << "" << "#09999" << "" << "";
    QTest::newRow("missing table, at its topic") << in << "" << "#09999 at INT 2F/AX=1600h" << in << "INT 2F - MS Windows";
    QTest::newRow("port range") << in << "" << "PORT 0060h-0064h" << support::kLinkPortsList << "PORT 0060-0064";
    // Port 60h has a topic of its own and also lies in 0060-0064. The single port wins over the
    // range; 62h, in the next row, has only the range.
    QTest::newRow("single port, the general one") << in << "" << "PORT 0060h" << support::kLinkPortsList << "PORT 0060 - KEYBOARD DATA";
    QTest::newRow("port in a range") << in << "" << "PORT 0062h" << support::kLinkPortsList << "PORT 0060-0064";
    QTest::newRow("port word") << in << "" << "PORT 00E1h\"STB\"" << support::kLinkPortsList << "PORT 00E1 - STB";
    QTest::newRow("word ends the title") << in << "" << "PORT 00E2h\"STB\"" << support::kLinkPortsList << "PORT 00E2 - VENDOR B - STB";
    QTest::newRow("range of one port, the general one") << in << "" << "PORT 00A0h" << support::kLinkPortsList << "PORT 00A0 - PIC 2 - COMMAND";
    // Ranges include their last port: 64h belongs to 0060-0064, and AFh in the next row to
    // 00A8-00AF. B0h is one past that end and finds nothing.
    QTest::newRow("last port of a range") << in << "" << "PORT 0064h" << support::kLinkPortsList << "PORT 0060-0064";
    QTest::newRow("port past a range, hex letters") << in << "" << "PORT 00AFh" << support::kLinkPortsList << "PORT 00A8-00AF";
    QTest::newRow("port between ranges") << in << "" << "PORT 00B0h" << "" << "";
    // The letter after "#" chooses the list: P leads to the ports list, while a number alone, as
    // in #01234, leads to the interrupt list.
    QTest::newRow("port table") << in << "" << "#P0123" << support::kLinkPortsList << "PORT 0060-0064";
    QTest::newRow("mem") << in << "" << "MEM 0040h:0017h" << support::kLinkMemoryList << "MEM 0040h:0017h";
    QTest::newRow("cmos") << in << "" << "CMOS 10h" << "CMOS.LST" << "CMOS 10h";
    QTest::newRow("msr") << in << "" << "MSR 00000010h" << "MSR.LST" << "MSR 00000010h";
    QTest::newRow("i2c") << in << "" << "I2C 0Dh" << "I2C.LST" << "I2C 0Dh";
    QTest::newRow("call") << in << "" << "CALL C000h:0068h" << "FARCALL.LST" << "CALL C000h:0068h";
    // The form with "@" is looked up in the far call list like CALL, and the letters xxxx are
    // compared as text since they are no number.
    QTest::newRow("far call variable") << in << "" << "@xxxxh:xxxxh\"Plug-and-Play\"" << "FARCALL.LST" << "CALL xxxxh:xxxxh";
    QTest::newRow("opcode") << in << "" << "OPCODE \"AAD\"" << "OPCODES.LST" << "OPCODE AAD";
    QTest::newRow("no smm list") << in << "" << "#S0001" << "" << "";
    QTest::newRow("from the ports list") << support::kLinkPortsList << "P00600064" << "INT 21/AH=4Ch" << in << "INT 21 - DOS 2+";
    // "P00600064" is the identifier of a port topic. Its digits must not be read as an interrupt
    // number, so AH alone stays unresolved here.
    QTest::newRow("ah in the ports list") << support::kLinkPortsList << "P00600064" << "AH=4Ch" << "" << "";
    // AX=4B00h has no topic of its own, so its high byte is tried: AH=4Bh is the EXEC topic.
    // AX=4B05h in the next row has one and must not fall back.
    QTest::newRow("ax falls back to its ah") << in << "" << "INT 21/AX=4B00h" << in << "INT 21 - DOS 2+ - \"EXEC\"";
    QTest::newRow("ax with its own topic") << in << "" << "INT 21/AX=4B05h" << in << "INT 21 - DOS 5+ - SET EXEC";
    QTest::newRow("ax alone falls back") << in << "214C" << "AX=4B00h" << in << "INT 21 - DOS 2+ - \"EXEC\"";
    QTest::newRow("ax without ah topic") << in << "" << "INT 21/AX=9900h" << "" << "";
    // The fallback drops the last register first: there is no topic for BX=0105h, so AX=4F02h
    // alone decides.
    QTest::newRow("bx falls back to its ax") << in << "" << "INT 10/AX=4F02h/BX=0105h" << in << "INT 10 - VESA SuperVGA";
    // Several topics describe INT 20. The one in the category of the referring topic 214C is
    // preferred; if no topic has the referring category, the first in the list, Minix, is taken.
    QTest::newRow("general: the referring category") << in << "214C" << "INT 20" << in << "INT 20 - DOS 1+";
    QTest::newRow("general: another category, list order") << in << "2F1600" << "INT 20" << in << "INT 20 - Minix";
    // The identifier "20" belongs to topics of more than one category, so it does not tell which
    // category refers, and list order decides again.
    QTest::newRow("general: a referring identifier of two categories, list order")
        << in << "20" << "INT 20" << in << "INT 20 - Minix";
    QTest::newRow("general: no referring topic, list order") << in << "" << "INT 20" << in << "INT 20 - Minix";
    QTest::newRow("i2c sub-address") << in << "" << "I2C 9Ch/00h" << "I2C.LST" << "I2C 9Ch/00h - VENDOR F";
    // The third number is a value within the sub-address. No topic goes that deep, so 86h/28h is
    // the nearest one.
    QTest::newRow("i2c sub-address and value") << in << "" << "I2C 86h/28h/19h" << "I2C.LST" << "I2C 86h/28h - VENDOR G";
    QTest::newRow("i2c quoted chip") << in << "" << "I2C 8Ah/03h\"TDA8366\"" << "I2C.LST" << "I2C 8Ah/03h - Philips";
    QTest::newRow("i2c sub-address, no word: first") << in << "" << "I2C 8Ah/03h" << "I2C.LST" << "I2C 8Ah/03h - VENDOR H";
    // There is no topic for sub-address 0Dh, so the device's own topic at 88h answers. For 90h,
    // three rows below, there is not even a device and the target fails.
    QTest::newRow("i2c sub-address to its device") << in << "" << "I2C 88h/0Dh" << "I2C.LST" << "I2C 88h - VENDOR E";
    QTest::newRow("i2c sub-address by its title") << in << "" << "I2C 9Eh/04h" << "I2C.LST" << "I2C 9Eh/04h - VENDOR J";
    QTest::newRow("i2c device among its sub-addresses") << in << "" << "I2C 9Eh" << "I2C.LST" << "I2C 9Eh - VENDOR J";
    QTest::newRow("i2c no device") << in << "" << "I2C 90h/01h" << "" << "";
    QTest::newRow("mem linear") << in << "" << "MEM FEC00000h" << support::kLinkMemoryList << "MEM FEC00000h";
    QTest::newRow("mem linear missing") << in << "" << "MEM FED00000h" << "" << "";
    QTest::newRow("port by configuration, chip") << in << "" << "PORT xxxxh\"Adaptec AIC-78xx\"" << support::kLinkPortsList
                                                 << "PORT xxxx - Adaptec";
    QTest::newRow("port by configuration, no chip") << in << "" << "PORT xxxxh" << support::kLinkPortsList << "PORT xxxx - VENDOR Q";
    // 204h lies between 200h and 20Fh, so the topic of the range answers. 210h, three rows below,
    // is one past its end.
    QTest::newRow("msr in a range") << in << "" << "MSR 00000204h" << "MSR.LST" << "MSR 00000200h-0000020Fh";
    QTest::newRow("msr range") << in << "" << "MSR 00000200h-0000020Fh" << "MSR.LST" << "MSR 00000200h-0000020Fh";
    // Numbers are compared by value and not by their digits: 10h and 00000010h are the same
    // register.
    QTest::newRow("msr short number") << in << "" << "MSR 10h" << "MSR.LST" << "MSR 00000010h";
    QTest::newRow("msr outside every range") << in << "" << "MSR 00000210h" << "" << "";
    // A closing quote without an opening one makes the whole target unreadable, though the part
    // before it would resolve.
    QTest::newRow("damaged") << in << "" << "INT 21/AH=4Ch\"" << "" << "";
    // clang-format on
}

void LinkResolverTest::resolves()
{
    QFETCH(QString, open);
    QFETCH(QString, from);
    QFETCH(QString, target);
    QFETCH(QString, list);
    QFETCH(QString, title);
    LinkResolver resolver;
    const std::string openPath = path(open.toLatin1().constData());
    // The store must come from the same file as the path: the resolver answers from the store and
    // names the path in its result.
    resolver.setOpenList(openPath, loadList(openPath));
    const LinkResolution r = resolver.resolve(target.toStdString(), from.toStdString());
    QCOMPARE(r.resolved(), !list.isEmpty());
    if (list.isEmpty())
        return;
    QCOMPARE(QString::fromStdString(fileNameOf(r.listPath)), list);
    QVERIFY2(QString::fromStdString(r.title).startsWith(title), r.title.c_str());
    // The offset is the topic's: its title line starts there.
    const std::string bytes = readAll(r.listPath);
    // Compares as many bytes as the title has, so both the offset and the undecoded title must
    // match the file.
    QCOMPARE(bytes.substr(std::size_t(r.topicOffset), r.title.size()), r.title);
}

void LinkResolverTest::tableAnchorIsTheTableLine()
{
    LinkResolver resolver;
    const std::string open = path(support::kLinkInterruptList);
    resolver.setOpenList(open, loadList(open));
    const LinkResolution r = resolver.resolve("#01234");
    QVERIFY(r.resolved());
    const std::string bytes = readAll(open);
    // "(Table 01234)" is 13 bytes long, so the anchor has to point at its opening bracket.
    QCOMPARE(bytes.substr(std::size_t(r.anchorOffset), 13), std::string("(Table 01234)"));
    // The anchor lies strictly inside the topic: past the title line at its start and before its
    // end.
    QVERIFY(r.anchorOffset > r.topicOffset && r.anchorOffset < r.topicOffset + r.topicLength);

    // The "at" form goes to its topic only when the table is not found.
    const LinkResolution at = resolver.resolve("#00602 at INT 16/AX=6F07h");
    QVERIFY(at.resolved());
    QVERIFY(at.anchorOffset >= 0);
    QCOMPARE(bytes.substr(std::size_t(at.anchorOffset), 13), std::string("(Table 00602)"));
    const LinkResolution fallback = resolver.resolve("#09999 at INT 2F/AX=1600h");
    QVERIFY(fallback.resolved());
    // -1 says that no table was found and that the link leads to the start of the topic; 0 could
    // not say so, being a valid file offset.
    QCOMPARE(fallback.anchorOffset, std::int64_t(-1));
}

// A separator line is no topic's text: an anchor there would send the pane
// to the topic before, at a place outside it.
void LinkResolverTest::tableInASeparatorLineLeadsNowhere()
{
    // A folder of its own lets the list bear the name INTERRUP.LST without replacing the one
    // init() wrote.
    QVERIFY(QDir(m_dir->path()).mkdir("sep"));
    const std::string list = support::toPath(m_dir->path() + "/sep/INTERRUP.LST");
    // The second separator line is written by hand, as it has to carry "(Table 00001)" between its
    // dashes. The second table stands in the text of a topic.
    QVERIFY(support::writeBytes(list,
        support::joinLines({ "Head", support::separator('B', "1000"), "INT 10 - A", "text",
            "--------B-1001--------(Table 00001)-----------------", "INT 10 - B", "(Table 00002)" })));
    LinkResolver resolver;
    resolver.setOpenList(list, loadList(list));
    // The topic before the separator is "INT 10 - A"; NoTable shows that the table is not counted
    // as part of it.
    QCOMPARE(int(resolver.resolve("#00001").status), int(LinkResolution::Status::NoTable));
    // The counterpart: a table in the text of the topic after that separator is found, so the line
    // still divides the topics.
    const LinkResolution r = resolver.resolve("#00002");
    QVERIFY(r.resolved());
    QCOMPARE(r.title, std::string("INT 10 - B"));
}

// Another file moved over the open list: its tables are the open list's
// still, read from the file its topics are read from, and the resolver
// says that the list on disk is another.
void LinkResolverTest::replacedOpenListKeepsItsTables()
{
    QVERIFY(QDir(m_dir->path()).mkdir("moved"));
    const std::string list = support::toPath(m_dir->path() + "/moved/INTERRUP.LST");
    // Kept in memory because after the rename it is the one copy the test has to check offsets
    // against.
    const QByteArray was = support::joinLines({ "Head", support::separator('B', "10"), "INT 10 - ONE", "(Table 00001)",
        support::separator('B', "11"), "INT 11 - TWO", "(Table 00002)" });
    QVERIFY(support::writeBytes(list, was));
    SilentCatalogueFeedback feedback;
    ListCatalogue catalogue(feedback);
    // Declared before the resolver, which is given its address below and reads the tables through
    // it; the handle must therefore outlive the resolver.
    RandomAccessFile handle;
    QCOMPARE(int(openListFile(catalogue, handle, list, true)), int(ListOpening::Scanned));
    LinkResolver resolver;
    resolver.setOpenList(list, catalogue.topicStore(), &handle);
    QVERIFY(!resolver.openListChanged());

    const std::string other = support::toPath(m_dir->path() + "/moved/NEW.LST");
    // The new file has Table 00002 ahead of its first topic and no Table 00001 at all, so reading
    // tables from the path would give a different answer for both.
    QVERIFY(support::writeBytes(other, support::joinLines({ "(Table 00002)", support::separator('B', "12"), "INT 12 - THREE" })));
    // rename() puts the new file under the old name, while the open handle goes on reading the old
    // one, as POSIX keeps a file until its last descriptor is closed.
    QCOMPARE(std::rename(other.c_str(), list.c_str()), 0);
    QVERIFY(resolver.openListChanged());

    const LinkResolution r = resolver.resolve("#00002");
    QVERIFY(r.resolved());
    QCOMPARE(r.title, std::string("INT 11 - TWO"));
    // The anchor is an offset in the old content; the new file has this table in another place.
    QCOMPARE(was.mid(qsizetype(r.anchorOffset), 13), QByteArray("(Table 00002)"));
    QCOMPARE(resolver.resolve("#00001").title, std::string("INT 10 - ONE"));
}

void LinkResolverTest::interruptListFromAnotherList()
{
    // The open list is not the interrupt list and not a named one: it is
    // where interrupt targets are looked for.
    QVERIFY(QFile::copy(m_dir->filePath(support::kLinkInterruptList), m_dir->filePath("MYINTS.LST")));
    LinkResolver resolver;
    const std::string open = path("MYINTS.LST");
    resolver.setOpenList(open, loadList(open));
    const LinkResolution r = resolver.resolve("INT 2F/AX=1600h");
    QVERIFY(r.resolved());
    // MYINTS.LST is a copy of the folder's interrupt list, so both could answer; the open one has
    // to be asked first.
    QCOMPARE(r.listPath, open);
    QCOMPARE(resolver.resolve("#01234").listPath, open);

    // What it lacks comes from the folder's interrupt list.
    support::writeBytes(path("OTHER.LST"), support::linkTopic('Q', "55", { "INT 55 - SOMETHING ELSE" }));
    const std::string other = path("OTHER.LST");
    // The same resolver takes a second open list. From here on its answers must come from
    // OTHER.LST and no longer from MYINTS.LST.
    resolver.setOpenList(other, loadList(other));
    QCOMPARE(resolver.resolve("INT 55").listPath, other);
    // OTHER.LST has just INT 55, so this target and the table below it are passed on to the
    // folder's interrupt list. INT 56 is in neither of them.
    QCOMPARE(resolver.resolve("INT 2F/AX=1600h").listPath, path(support::kLinkInterruptList));
    QCOMPARE(resolver.resolve("#01234").listPath, path(support::kLinkInterruptList));
    QVERIFY(!resolver.resolve("INT 56").resolved());

    // Without the folder's interrupt list, what the open one lacks is
    // missing from the open one, not from a list that is not there.
    QVERIFY(QFile::remove(m_dir->filePath(support::kLinkInterruptList)));
    // A new resolver, so that nothing loaded before the interrupt list was removed can answer.
    LinkResolver alone;
    alone.setOpenList(open, loadList(open));
    const LinkResolution missing = alone.resolve("INT 56");
    // NoList would name the removed file; the open list was searched, so it is the one reported as
    // lacking the topic.
    QCOMPARE(int(missing.status), int(LinkResolution::Status::NoTopic));
    QCOMPARE(missing.describe("INT 56"), std::string("No topic in MYINTS.LST for INT 56"));
}

void LinkResolverTest::changedListIsLoadedAgain()
{
    LinkResolver resolver;
    const std::string open = path(support::kLinkInterruptList);
    resolver.setOpenList(open, loadList(open));
    // The open list is the table the window shows: a change on disk waits
    // until the window opens it again.
    const LinkResolution before = resolver.resolve("INT 2F/AX=1600h");
    QVERIFY(before.resolved());
    // The filler lines shift every offset and the title differs, so an answer taken from the new
    // file would fail both comparisons below.
    support::writeBytes(open,
        support::joinLines({ "Filler that moves every topic", "", "" })
            + support::linkTopic('W', "2F1600", { "INT 2F - REWRITTEN" }));
    const LinkResolution after = resolver.resolve("INT 2F/AX=1600h");
    QCOMPARE(after.title, before.title);
    QCOMPARE(after.topicOffset, before.topicOffset);

    // Makes the resolver load CMOS.LST before it is rewritten; without this the later lookup would
    // be a first load and prove nothing about reloading.
    QVERIFY(resolver.resolve("CMOS 10h").resolved());
    QVERIFY(!resolver.resolve("CMOS 11h").resolved());
    // The new content also differs in length, so the change can be seen from the file size and not
    // just from a time stamp, which may be too coarse for two writes in quick succession.
    support::writeBytes(path("CMOS.LST"),
        support::joinLines({ "CMOS list, grown" }) + support::linkTopic('R', "R10", { "CMOS 10h - FLOPPY" })
            + support::linkTopic('R', "R11", { "CMOS 11h - NEW" }));
    const LinkResolution r = resolver.resolve("CMOS 11h");
    QVERIFY(r.resolved());
    QCOMPARE(r.title, std::string("CMOS 11h - NEW"));
    // And a table read before the change is read again after it.
    QVERIFY(resolver.resolve("#P0123").resolved());
    support::writeBytes(path(support::kLinkPortsList),
        support::joinLines({ "Ports, no tables" }) + support::linkTopic('K', "P0060", { "PORT 0060 - DATA" }));
    // The ports list is still there but has no tables now, so a table position kept from the first
    // lookup would wrongly resolve.
    QVERIFY(!resolver.resolve("#P0123").resolved());
}

void LinkResolverTest::letterInTheCategoryField()
{
    // Some lists write the prefix letter as the category ("--------P-00600064"):
    // their identifiers lack it.
    support::writeBytes(path(support::kLinkPortsList),
        support::joinLines({ "Ports" }) + support::linkTopic('P', "00600064", { "PORT 0060-0064 - KEYBOARD" })
            + support::linkTopic('P', "03F803FF", { "PORT 03F8-03FF - SERIAL" }));
    LinkResolver resolver;
    const std::string open = path(support::kLinkInterruptList);
    resolver.setOpenList(open, loadList(open));
    // The identifier is "03F803FF" without the P, and the target gives both ends of the range,
    // 03F8 and 03FF.
    QCOMPARE(resolver.resolve("PORT 03F8h-03FFh").title, std::string("PORT 03F8-03FF - SERIAL"));
    // Lookup within a range has to work without the letter too: "00600064" splits into 0060 and
    // 0064, and 62h lies between them.
    QCOMPARE(resolver.resolve("PORT 0062h").title, std::string("PORT 0060-0064 - KEYBOARD"));
}

void LinkResolverTest::badFolders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("described");
    // clang-format off
    QTest::newRow("unreadable") << "unreadable" << "CMOS.LST cannot be read: ";
    QTest::newRow("directory") << "directory" << "CMOS.LST cannot be read: it is a folder, not a list file";
    QTest::newRow("fifo") << "fifo" << "CMOS.LST cannot be read: it is a FIFO (named pipe), not a list file";
    QTest::newRow("link loop") << "loop" << "CMOS.LST cannot be read: it is a loop of symbolic links, not a list file";
    QTest::newRow("hundred lists") << "hundred" << "CMOS.LST is not in the list folder";
    // clang-format on
}

void LinkResolverTest::badFolders()
{
    QFETCH(QString, kind);
    QFETCH(QString, described);
    // init() has written a proper CMOS.LST. It is unlinked first, since mkdir, mkfifo and symlink
    // all fail when the name is taken.
    const std::string cmos = path("CMOS.LST");
    ::unlink(cmos.c_str());
    if (kind == "unreadable") {
        support::writeBytes(cmos, support::linkTopic('R', "R10", { "CMOS 10h - X" }));
        ::chmod(cmos.c_str(), 0);
        // The mode bits do not stop root, for whom the file would stay readable and the row would
        // test nothing, so it is skipped.
        if (::access(cmos.c_str(), R_OK) == 0)
            QSKIP("root reads any file");
    } else if (kind == "directory") {
        QVERIFY(QDir().mkdir(QString::fromStdString(cmos)));
    } else if (kind == "fifo") {
        // A blocking open of a FIFO for reading waits until someone opens it for writing. Nobody
        // does here, so the resolver must recognise the file type first or the test hangs.
        QCOMPARE(::mkfifo(cmos.c_str(), 0644), 0);
    } else if (kind == "loop") {
        // The link points to its own name, so following it never reaches a file.
        QCOMPARE(::symlink("CMOS.LST", cmos.c_str()), 0);
    } else {
        // CMOS.LST stays missing while L0.LST to L99.LST fill the folder: the number of lists must
        // not change the answer, which is NoList.
        for (int i = 0; i < 100; ++i)
            support::writeBytes(path(QString("L%1.LST").arg(i).toLatin1().constData()), "x\r\n");
    }
    LinkResolver resolver;
    const std::string open = path(support::kLinkInterruptList);
    resolver.setOpenList(open, loadList(open));
    const LinkResolution r = resolver.resolve("CMOS 10h");
    QVERIFY(!r.resolved());
    // A name that exists but cannot be read as a list is Unreadable; NoList is kept for a name
    // that is not in the folder.
    QCOMPARE(r.status, kind == "hundred" ? LinkResolution::Status::NoList : LinkResolution::Status::Unreadable);
    const QString text = QString::fromStdString(r.describe("CMOS 10h"));
    // Without rights, the reason is the system's (after the prefix); the rest are whole.
    if (kind == "unreadable")
        QVERIFY2(text.startsWith(described) && text.size() > described.size(), qPrintable(text));
    else
        QCOMPARE(text, described);
    // The other lists still resolve.
    QVERIFY(resolver.resolve("PORT 0060h").resolved());
}

void LinkResolverTest::writesNoIndexFiles()
{
    LinkResolver resolver;
    const std::string open = path(support::kLinkInterruptList);
    resolver.setOpenList(open, loadList(open));
    // The targets reach the ports, memory, CMOS and opcode lists, so lists opened just for a link
    // are covered as well as the open one.
    for (const char* t : { "PORT 0060h", "MEM 0040h:0017h", "CMOS 10h", "#P0123", "OPCODE \"AAD\"" })
        QVERIFY2(resolver.resolve(t).resolved(), t);
    // Looks for index files by their ending in the folder of the lists; following a link must
    // leave none beside them.
    const QStringList indexes = QDir(m_dir->path()).entryList({ "*.tavov" }, QDir::Files);
    QCOMPARE(indexes, QStringList {});
}

// No application object is created; the tests need just files and the resolver, with no event
// loop.
QTEST_APPLESS_MAIN(LinkResolverTest)
#include "link_resolver_test.moc"
