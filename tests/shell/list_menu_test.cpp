/*
 * Checks how the names of list files become the items of a menu. findListFiles picks the names
 * from a folder, BuildListMenu sorts them and gives them captions, shortcuts and marks, and
 * findListMenuItem leads from a path back to an item. Most tests pass names and a made-up folder
 * straight to BuildListMenu; the last two create real files in a temporary folder. To keep the
 * tables readable, describe() folds each item into one line of text, and the expected values use
 * that form.
 */
#include "shell/list_menu_items.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

using tavo::BuildListMenu;
using tavo::ListMenuModel;

namespace {

// The tables hold Qt strings, as QTest columns take them easily, while BuildListMenu wants
// standard ones.
std::vector<std::string> toStd(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

QStringList captions(const ListMenuModel& model)
{
    QStringList out;
    for (const auto& item : model.items)
        out << QString::fromStdString(item.caption);
    return out;
}

// One text per item: caption, then "*" when bold, the shortcut and "x" when checked.
QStringList describe(const ListMenuModel& model)
{
    QStringList out;
    for (const auto& item : model.items) {
        QString text = QString::fromStdString(item.caption);
        if (item.isDefault)
            text += " *";
        if (!item.shortcut.empty())
            text += " " + QString::fromStdString(item.shortcut);
        if (item.checked)
            text += " x";
        out << text;
    }
    return out;
}

// Ends with a slash, since an item's path is the folder and the name put together with nothing in
// between.
const std::string kDir = "/data/Lists/";

} // namespace

class ListMenuTest : public QObject {
    Q_OBJECT

private slots:
    void knownLists();
    void build_data();
    void build();
    void itemProperties();
    void caption_data();
    void caption();
    void findItem_data();
    void findItem();
    void findListFiles();
    void partsAsOneItem();
};

void ListMenuTest::knownLists()
{
    // The names come unsorted and in capitals. An empty current path means that no list is open,
    // so neither an item nor "&Other..." is checked.
    const ListMenuModel model = BuildListMenu(
        { "INTERRUP.LST", "PORTS.LST", "MEMORY.LST", "CMOS.LST", "86BUGS.LST", "GLOSSARY.LST" }, kDir, "", false);
    QCOMPARE(describe(model),
        (QStringList { "86bugs.lst", "Cmos.lst Shift+C", "Glossary.lst", "Interrup.lst * Shift+I", "Memory.lst Shift+M",
            "Ports.lst Shift+P" }));
    QVERIFY(model.separatorVisible);
    QCOMPARE(QString::fromStdString(model.otherCaption), QString("&Other..."));
    QVERIFY(!model.otherChecked);
}

void ListMenuTest::build_data()
{
    // The current list is a full path, and whether it exists is told by the caller in a column of
    // its own, so a row can name a file that is not there.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("currentExists");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("otherChecked");

    // clang-format off
    QTest::newRow("lower-case default") << QStringList{"interrup.lst", "ports.LST"} << "" << false
                                        << QStringList{"Interrup.lst * Shift+I", "Ports.lst Shift+P"} << false;
    // Neither name is one of the known lists, so the items have no shortcut and none is the
    // default.
    QTest::newRow("digit first") << QStringList{"1stlist.LST", "B.LST"} << "" << false
                                 << QStringList{"1stlist.lst", "B.lst"} << false;
    QTest::newRow("sorted without case") << QStringList{"zeta.lst", "Alpha.LST", "beta.lst"} << "" << false
                                         << QStringList{"Alpha.lst", "Beta.lst", "Zeta.lst"} << false;
    QTest::newRow("current list checked")
        << QStringList{"INTERRUP.LST", "PORTS.LST"} << QString::fromStdString(kDir + "PORTS.LST") << true
        << QStringList{"Interrup.lst * Shift+I", "Ports.lst Shift+P x"} << false;
    // Folder and name are both compared without case: "/DATA/LISTS/PORTS.LST" matches
    // "/data/Lists/" with "Ports.lst".
    QTest::newRow("current list in other case")
        << QStringList{"Ports.lst"} << "/DATA/LISTS/PORTS.LST" << true << QStringList{"Ports.lst Shift+P x"} << false;
    // clang-format on
    // Names that differ only in case both match the current list: as radio
    // items, the later one takes the mark.
    // clang-format off
    QTest::newRow("later of two matches checked")
        << QStringList{"ports.lst", "PORTS.LST"} << QString::fromStdString(kDir + "ports.lst") << true
        << QStringList{"Ports.lst Shift+P", "Ports.lst Shift+P x"} << false;
    // An item of the menu is checked even when the file is said to be gone. Existence only counts
    // for "&Other...", as the two rows for a list elsewhere show.
    QTest::newRow("missing current list still checked")
        << QStringList{"PORTS.LST"} << QString::fromStdString(kDir + "PORTS.LST") << false
        << QStringList{"Ports.lst Shift+P x"} << false;
    QTest::newRow("the errata list current")
        << QStringList{"86BUGS.LST", "PORTS.LST"} << QString::fromStdString(kDir + "86BUGS.LST") << true
        << QStringList{"86bugs.lst x", "Ports.lst Shift+P"} << false;
    // The file name is the same but the folder is not, so the item stays unchecked and the mark
    // goes to "&Other...".
    QTest::newRow("current list elsewhere")
        << QStringList{"PORTS.LST"} << "/elsewhere/PORTS.LST" << true << QStringList{"Ports.lst Shift+P"} << true;
    // The same path without a file behind it: now nothing in the menu is checked.
    QTest::newRow("current list elsewhere missing")
        << QStringList{"PORTS.LST"} << "/elsewhere/PORTS.LST" << false << QStringList{"Ports.lst Shift+P"} << false;
    QTest::newRow("the glossary and the errata list only") << QStringList{"86bugs.lst", "Glossary.Lst"} << "/x/a.lst"
                                                           << true << QStringList{"86bugs.lst", "Glossary.lst"} << true;
    // clang-format on
}

void ListMenuTest::build()
{
    QFETCH(QStringList, names);
    QFETCH(QString, current);
    QFETCH(bool, currentExists);
    QFETCH(QStringList, expected);
    QFETCH(bool, otherChecked);

    const ListMenuModel model = BuildListMenu(toStd(names), kDir, current.toStdString(), currentExists);
    QCOMPARE(describe(model), expected);
    QCOMPARE(model.otherChecked, otherChecked);
    QCOMPARE(model.separatorVisible, !expected.isEmpty());
    QCOMPARE(QString::fromStdString(model.otherCaption), QString(expected.isEmpty() ? "&Open..." : "&Other..."));
}

void ListMenuTest::itemProperties()
{
    // More than twenty lists: the first twenty in sorted order; the current
    // list beyond them leaves the mark to "&Other...".
    QStringList names;
    // Names run from list25.lst down to list01.lst, so cutting at twenty before sorting would keep
    // the wrong ones. The number is padded to two digits; otherwise "list10" would sort before
    // "list2".
    for (int i = 25; i >= 1; --i)
        names << QString("list%1.lst").arg(i, 2, 10, QChar('0'));
    // After sorting, list23 is the 23rd name and falls outside the twenty items.
    const ListMenuModel model = BuildListMenu(toStd(names), kDir, kDir + "list23.lst", true);

    QCOMPARE(int(model.items.size()), tavo::kMaxListMenuItems);
    QCOMPARE(captions(model).first(), QString("List01.lst"));
    QCOMPARE(captions(model).last(), QString("List20.lst"));
    QVERIFY(model.otherChecked);
    for (std::size_t i = 0; i < model.items.size(); ++i) {
        const auto& item = model.items[i];
        // Item names count from 0 in menu order, so they run from ListListFile0 to ListListFile19.
        QCOMPARE(QString::fromStdString(item.name), QString("ListListFile%1").arg(i));
        QCOMPARE(QString::fromStdString(item.hint), "Open " + QString::fromStdString(item.caption));
        QVERIFY(!item.checked);
    }
    // The path keeps the name as found on the disk, not the caption.
    QCOMPARE(QString::fromStdString(model.items[0].path), QString::fromStdString(kDir) + "list01.lst");
}

void ListMenuTest::caption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("upper") << "INTERRUP.LST" << "Interrup.lst";
    // The first letter becomes a capital and the rest small, whatever the case on the disk, so
    // both spellings give one caption.
    QTest::newRow("lower") << "interrup.lst" << "Interrup.lst";
    QTest::newRow("digit") << "86BUGS.LST" << "86bugs.lst";
    // Only the very first character can become a capital. Here it is an underscore, so the M after
    // it turns small like the rest.
    QTest::newRow("punctuation") << "_MY.LST" << "_my.lst";
    QTest::newRow("dot only") << ".LST" << ".lst";
    // clang-format on
    // Bytes outside ASCII are left as they are.
    QTest::newRow("UTF-8") << QString::fromUtf8("ÜBER.LST") << QString::fromUtf8("Über.lst");
}

void ListMenuTest::caption()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(tavo::listMenuCaption(name.toStdString())), expected);
}

void ListMenuTest::findItem_data()
{
    // The index counts in the sorted menu, not in the order the names are passed: 86BUGS is 0,
    // CMOS is 1 and PORTS is 2, although PORTS is given first.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("index");
    QTest::newRow("exact") << QString::fromStdString(kDir + "PORTS.LST") << 2;
    QTest::newRow("other case") << "/DATA/lists/ports.lst" << 2;
    // Paths are compared as text apart from case. This one leads to the same file, but the ".." in
    // it is not resolved, so there is no match.
    QTest::newRow("spelled differently") << "/data/Lists/../Lists/PORTS.LST" << -1;
    QTest::newRow("the errata list") << QString::fromStdString(kDir + "86BUGS.LST") << 0;
    QTest::newRow("empty") << "" << -1;
}

void ListMenuTest::findItem()
{
    QFETCH(QString, chosen);
    QFETCH(int, index);
    const ListMenuModel model = BuildListMenu({ "PORTS.LST", "CMOS.LST", "86BUGS.LST" }, kDir, "", false);
    QCOMPARE(tavo::findListMenuItem(model, chosen.toStdString()), index);
}

void ListMenuTest::findListFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The extension counts in any case, and ".lst" alone is enough of a name. The others fail
    // because the ending goes on, comes too early or has no dot before it.
    for (const char* name : { "INTERRUP.LST", "ports.lst", "Memory.Lst", ".lst", "86BUGS.LST", "notes.txt", "INTERRUP.LSTX",
             "LST", "readme.lst.bak", "file lst" }) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir("folder.LST"));
    QVERIFY(QDir(dir.path()).mkdir("other"));
    // Only regular files, or links to them, can be lists.
    const std::string d = dir.path().toStdString() + "/";
    // The name fits, but opening a pipe for reading can block until somebody writes to it, so the
    // kind of file has to be checked as well.
    QVERIFY(::mkfifo((d + "FIFO.LST").c_str(), 0644) == 0);
    // A link to itself can never be resolved, so looking up its target fails instead of giving a
    // file.
    QVERIFY(::symlink("LOOP.LST", (d + "LOOP.LST").c_str()) == 0);
    // The target is a device that delivers zeros without end, so it must not be offered as a list.
    QVERIFY(::symlink("/dev/zero", (d + "ZERO.LST").c_str()) == 0);
    QVERIFY(::symlink("gone.lst", (d + "DANGLING.LST").c_str()) == 0);
    QVERIFY(::symlink("folder.LST", (d + "TOFOLDER.LST").c_str()) == 0);
    // A link to a regular file does count, and it is listed under its own name, not that of its
    // target.
    QVERIFY(::symlink("ports.lst", (d + "LINK.LST").c_str()) == 0);
    // The bytes of a name that is not UTF-8 come as they are.
    QVERIFY(::close(::open((d + "LAT\xe9.LST").c_str(), O_CREAT | O_WRONLY, 0644)) == 0);

    auto found = tavo::findListFiles(d);
    // A folder is read in no fixed order, so the names are sorted before comparing. The order is
    // by bytes: the dot, then digits, capitals and small letters.
    std::sort(found.begin(), found.end());
    QCOMPARE(found,
        (std::vector<std::string> { ".lst", "86BUGS.LST", "INTERRUP.LST", "LAT\xe9.LST", "LINK.LST", "Memory.Lst",
            "ports.lst" }));

    // A folder that is not there gives an empty result, not an error.
    QVERIFY(tavo::findListFiles(dir.filePath("missing").toStdString()).empty());
}

// A list published in parts is one item, by its first part, under the set's
// name; the interrupt list's shortcut goes to it while INTERRUP.LST is not
// there. A lone file with a one-letter extension is no list of the menu.
void ListMenuTest::partsAsOneItem()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // INTERRUP has a gap at C. PORTS exists both whole and in parts, which makes two items.
    // NOTES.C stands alone and has no first part.
    for (const char* name : { "INTERRUP.A", "INTERRUP.B", "INTERRUP.D", "PORTS.LST", "PORTS.A", "PORTS.B", "NOTES.C" }) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("text\r\n") == 6);
    }
    const std::string d = dir.path().toStdString() + "/";
    auto found = tavo::findListFiles(d);
    std::sort(found.begin(), found.end());
    // A set is found through its first part only; B and D are not listed on their own.
    QCOMPARE(found, (std::vector<std::string> { "INTERRUP.A", "PORTS.A", "PORTS.LST" }));
    // Only INTERRUP.A is passed in, yet the caption must name B, D and the missing C. Those can
    // only come from the folder, so this test needs real files.
    const ListMenuModel model = BuildListMenu(found, d, d + "INTERRUP.A", true);
    // Shift+P goes to Ports.lst, because the whole list is there beside its parts. INTERRUP has no
    // whole list, so its parts take the shortcut and the default mark.
    QCOMPARE(describe(model),
        (QStringList { "INTERRUP (parts A, B, D; C missing) * Shift+I x", "PORTS (parts A, B)", "Ports.lst Shift+P" }));
    // Choosing the item opens the first part, whatever the caption says about the set.
    QCOMPARE(QString::fromStdString(model.items[0].path), QString::fromStdString(d + "INTERRUP.A"));
}

QTEST_APPLESS_MAIN(ListMenuTest)
#include "list_menu_test.moc"
