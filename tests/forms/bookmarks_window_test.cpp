// Bookmarks in the real main window: Ctrl+D keeps the shown topic, the menu
// finds it again after its list was edited, greys it once it is gone; the
// settings section, tavolist bookmarks, export and import.

#include "support/main_window_fixture.h"
#include "support/tavolist_run.h"

#include "bookmarks/bookmarks_dialog.h"
#include "bookmarks/bookmarks_menu.h"
#include "catalogue/category_selector.h"
#include "forms/main_window.h"
#include "view/topic_pane.h"

#include <QAction>
#include <QScrollBar>
#include <QSettings>
#include <QMenu>
#include <QTest>

using namespace support;
using namespace forms;

namespace {

// Builds a list of a header line and five lines for each topic: separator, title and three lines
// of text. A topic put in front of another therefore moves the later one's offset, which the
// edited lists below rely on.
QByteArray listWith(const QByteArrayList& topics)
{
    QByteArrayList lines { "Header" };
    for (const QByteArray& id : topics) {
        lines << separator('D', id) << "INT 21 - TOPIC " + id << "text of " + id << "more text"
              << "and more";
    }
    return joinLines(lines);
}

// Scans the store for the first topic with this identifier. An id that is not there gives -1, so a
// comparison with a real offset fails instead of passing by chance.
std::int32_t offsetOf(const TMainForm& form, const char* id)
{
    const tavo::TopicStore& topics = form.catalogue().topics();
    for (std::size_t r = 0; r < topics.size(); ++r)
        if (topics.identifier(r) == id)
            return topics.offset(r);
    return -1;
}

} // namespace

class BookmarksWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and before each data row, so no settings, list file or window
    // carries over from one to the next.
    void init() { s = std::make_unique<Session>(); }
    void cleanup() { s.reset(); }
    void keptFoundAgainAndGone();
    void exportAndImport();
    void reopensWhereTheReaderStopped_data();
    void reopensWhereTheReaderStopped();

private:
    // The ini file has to be written before this call, because the window is started here and
    // takes its settings along.
    TMainForm& startOn(const QByteArray& list)
    {
        writeFile(s->listPath("LIST.LST"), list);
        return s->start({ s->listPath("LIST.LST") });
    }
    std::unique_ptr<Session> s;
};

void BookmarksWindowTest::keptFoundAgainAndGone()
{
    s->writeIni("[Config]\naskexit=0\n");
    TMainForm& form = startOn(listWith({ "2100", "214C" }));
    const std::string path = toPath(s->listPath("LIST.LST"));
    QVERIFY(form.showTopicAt(path, offsetOf(form, "214C")));
    // The key goes through the window's own shortcut, which exportAndImport() passes by when it
    // calls addBookmark() directly.
    QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(form.bookmarksMenu()->bookmarks().items().size(), std::size_t(1));
    form.close();
    QVERIFY(s->iniBytes().contains("[Bookmarks]"));

    // tavolist reads the ini file that closing the window has just written, so this also proves
    // that the stored section can be read by another program.
    const TavolistRun run = runTavolist(s->listDir(), { "bookmarks", "--settings", s->iniPath() });
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QByteArray::fromStdString(path) + "\t214C\tINT 21 - TOPIC 214C\n");

    // Edited: a topic more in front, the bookmark's offset no longer its topic's.
    s->windows.reset();
    // 2101 now stands before 214C, so the bookmark has to be found by its identifier and not by
    // its stored offset.
    writeFile(s->listPath("LIST.LST"), listWith({ "2100", "2101", "214C" }));
    // A set time makes the edited file differ from the first one even if both were written within
    // the same tick of the file system's clock.
    QVERIFY(setMtime(s->listPath("LIST.LST"), 1700000000));
    TMainForm& again = s->start({ s->listPath("LIST.LST") });
    tavo::BookmarksMenu* bookmarks = again.bookmarksMenu();
    // Fills the menu without opening it; the items are then found by object name, numbered from 0
    // like the argument of open().
    bookmarks->rebuild();
    QAction* item = bookmarks->menu()->findChild<QAction*>("BookmarkItem0");
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), QString("LIST.LST: 214C  INT 21 - TOPIC 214C"));
    item->trigger();
    QCOMPARE(again.currentTopicId(), QString("214C"));
    // The offset must be the new one of 214C, not the one kept with the bookmark.
    QCOMPARE(again.currentTopicOffset().toInt(), offsetOf(again, "214C"));

    // Gone: greyed with a note, and it opens no other topic.
    again.close();
    // The form, menu and item used so far belong to the windows released here, so both pointers
    // are set again before their next use.
    s->windows.reset();
    writeFile(s->listPath("LIST.LST"), listWith({ "2100", "2101" }));
    QVERIFY(setMtime(s->listPath("LIST.LST"), 1700000100));
    TMainForm& third = s->start({ s->listPath("LIST.LST") });
    bookmarks = third.bookmarksMenu();
    // A known topic is shown first, so a jump to a wrong topic would be seen in the check of the
    // current id below.
    QVERIFY(third.showTopicAt(path, offsetOf(third, "2100")));
    bookmarks->rebuild();
    item = bookmarks->menu()->findChild<QAction*>("BookmarkItem0");
    QVERIFY(item);
    QVERIFY(!item->isEnabled());
    QVERIFY(item->text().endsWith("(topic gone)"));
    // Triggering a disabled action does nothing in Qt, so open() is called directly to reach the
    // refusal and its message.
    QVERIFY(!bookmarks->open(0));
    QCOMPARE(third.currentTopicId(), QString("2100"));
    QCOMPARE(third.statusPanelText(2), QString("The topic of this bookmark is no longer in LIST.LST"));
}

void BookmarksWindowTest::exportAndImport()
{
    TMainForm& form = startOn(listWith({ "2100", "214C" }));
    const std::string path = toPath(s->listPath("LIST.LST"));
    QVERIFY(form.showTopicAt(path, offsetOf(form, "2100")));
    form.bookmarksMenu()->addBookmark();
    QVERIFY(form.showTopicAt(path, offsetOf(form, "214C")));
    form.bookmarksMenu()->addBookmark();
    // A reference to the menu's own list, so what the dialog deletes or imports shows here at
    // once.
    tavo::BookmarkList& kept = form.bookmarksMenu()->bookmarks();
    // The newest bookmark goes to the front: 2100 was added first, 214C after it.
    QCOMPARE(kept.items().front().identifier, std::string("214C"));

    const QString file = s->listPath("bookmarks.txt");
    tavo::BookmarksDialog dialog(*form.bookmarksMenu(), &form);
    QVERIFY(dialog.exportTo(file));
    const QByteArray exported = QByteArray::fromStdString(path) + "\t214C\tINT 21 - TOPIC 214C\t"
        + QByteArray::number(offsetOf(form, "214C")) + "\t0\n" + QByteArray::fromStdString(path) + "\t2100\tINT 21 - TOPIC 2100\t"
        + QByteArray::number(offsetOf(form, "2100")) + "\t0\n";
    QCOMPARE(readFile(file), exported);

    // Nothing was selected by the test, and the first entry, 214C, is the one that goes; 2100
    // stays.
    dialog.deleteSelected();
    QCOMPARE(kept.items().size(), std::size_t(1));
    // Four lines come back: 214C, which was deleted, 2100, which is still kept, one unreadable
    // line and one empty line.
    writeFile(file, exported + "not a bookmark\n\n");
    dialog.importFrom(file);
    // One kept and one imported make two; 2100 is not added twice, and the empty line is not
    // counted as unreadable in the message below.
    QCOMPARE(kept.items().size(), std::size_t(2));
    // An imported bookmark goes to the end, unlike one added from the menu.
    QCOMPARE(kept.items().back().identifier, std::string("214C"));
    QCOMPARE(form.statusPanelText(2), QString("1 bookmark imported; 1 line did not read as a bookmark"));
}

void BookmarksWindowTest::reopensWhereTheReaderStopped_data()
{
    QTest::addColumn<bool>("reload");
    QTest::newRow("reloadlastopenlist on") << true;
    QTest::newRow("reloadlastopenlist off") << false;
}

// The first run leaves a place behind: category D, topic 214C, scrolled to 7. The second run must
// return to it or ignore it, depending on the row.
void BookmarksWindowTest::reopensWhereTheReaderStopped()
{
    QFETCH(bool, reload);
    QByteArrayList lines { "Header" };
    // One B topic and two D topics let the view count tell category D (2 rows) from the whole list
    // (4 rows, the list info row included).
    const QList<QPair<char, QByteArray>> topics { { 'B', "1000" }, { 'D', "2100" }, { 'D', "214C" } };
    for (const auto& [category, id] : topics) {
        lines << separator(category, id) << "INT - TOPIC " + id;
        // Sixty lines make the text taller than the pane; a scroll bar clamps its value to its
        // range, so a short text could not hold the value 7.
        for (int n = 0; n < 60; ++n)
            lines << "line " + QByteArray::number(n) + " of " + id;
    }
    const QString list = s->listPath("LIST.LST");
    writeFile(list, joinLines(lines));
    s->writeIni("[Config]\naskexit=0\nreloadlastopenlist=1\ndefstartuplist=" + list.toUtf8() + "\n");

    TMainForm& form = s->start();
    QCOMPARE(form.catalogue().listPath(), toPath(list));
    tavo::CategorySelector* selector = form.CategoryComboBox;
    // Stops at the first entry whose category is D. If there is none the loop runs out of entries,
    // and the check after it fails.
    for (int i = 0; i < selector->count() && selector->selectedCategory() != 'D'; ++i)
        selector->setCurrentIndex(i);
    QCOMPARE(selector->selectedCategory(), 'D');
    form.ShowCategory('D');
    QCOMPARE(form.viewCount(), 2);
    QVERIFY(form.showTopicAt(toPath(list), offsetOf(form, "214C")));
    form.CurrentTopic->verticalScrollBar()->setValue(7);
    form.close();
    QVERIFY(s->iniBytes().contains("[LastPlace]"));

    s->windows.reset();
    if (!reload) {
        // The block ends the life of the QSettings object before the next start, which writes the
        // change to the file. The stored place stays in the file, so the "off" row proves that it
        // is ignored.
        QSettings ini(s->iniPath(), QSettings::IniFormat);
        ini.setValue("Config/reloadlastopenlist", 0);
    }
    TMainForm& again = s->start();
    QCOMPARE(again.catalogue().listPath(), toPath(list));
    QCOMPARE(again.currentTopicId(), QString(reload ? "214C" : "[List Info]"));
    // The cast gives both branches the type char, as QCOMPARE needs two values of the same type.
    QCOMPARE(again.CategoryComboBox->selectedCategory(), reload ? 'D' : char(0xB7));
    QCOMPARE(again.viewCount(), reload ? 2 : 4);
    QCOMPARE(again.CurrentTopic->verticalScrollBar()->value(), reload ? 7 : 0);
}

QTEST_MAIN(BookmarksWindowTest)
#include "bookmarks_window_test.moc"
