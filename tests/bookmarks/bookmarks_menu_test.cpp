// The Bookmarks menu against the session and a small window of its own: a
// kept topic found again after its list was edited, greyed once it is gone,
// in another list of the folder, and its line at the top of the pane. No
// main window is built.

#include "bookmarks/bookmarks_menu.h"
#include "support/list_files.h"
#include "support/session_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace tavo;
using support::joinLines;
using support::separator;

namespace {

// A header line, then 42 lines for each topic: its separator, its title and 40 lines of text.
// Putting a topic in front of another therefore moves the later one's offset, which is what
// foundAgain() needs, and the length leaves room to scroll.
QByteArray listWith(const QByteArrayList& topics)
{
    QByteArrayList lines { "Header" };
    for (const QByteArray& id : topics) {
        lines << separator('D', id) << "INT 21 - TOPIC " + id;
        for (int n = 0; n < 40; ++n)
            lines << "line " + QByteArray::number(n) + " of " + id;
    }
    return joinLines(lines);
}

// The window's side of the bookmarks, as the main window answers it: the
// session's shown topic, and the pane's first line in view.
class SessionBookmarkHost : public BookmarkHost {
public:
    explicit SessionBookmarkHost(support::SessionWindow& window)
        : m_window(window)
    {
    }

    std::optional<Bookmark> shownPlace() override
    {
        // Nothing is shown right after a list is opened. The empty answer is what makes adding a
        // bookmark end in a note.
        const ShownTopic* shown = m_window.session.shown();
        if (!shown)
            return std::nullopt;
        // The scroll position is read at the moment of asking, so a bookmark keeps the line that
        // is at the top then.
        return Bookmark { m_window.session.listPath(), std::string(shown->identifier()), std::string(shown->title()),
            shown->offset(), m_window.pane->scrollPosition() };
    }
    std::string openListPath() override { return m_window.session.listPath(); }
    SharedTopicStore openTable() override { return m_window.session.catalogue().topicStore(); }
    bool showTopicAt(const std::string& listPath, std::int32_t offset) override
    {
        return m_window.session.showTopicAt(listPath, offset);
    }
    void scrollToLine(int line) override { m_window.pane->setScrollPosition(line); }
    void note(const QString& text) override { m_window.session.note(text); }
    Dialogs& dialogs() override { return m_window.dialogs; }
    QWidget* window() override { return m_window.window.get(); }

private:
    // Not owned. The host may outlive the window, as it does briefly in cleanup(), but must not be
    // asked anything by then.
    support::SessionWindow& m_window;
};

} // namespace

// The tests act through the menu's actions or its methods, and check the outcome in the session,
// the pane and the notes of the SessionWindow. Opening a list and showing a topic go through the
// real session; only the main window's part is played by SessionBookmarkHost.
class BookmarksMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addKeepsTheShownTopic();
    void foundAgain_data();
    void foundAgain();
    void aBookmarkOfAnotherList();
    void itsLineComesBackToTheTop();

private:
    QString path(const QString& name) const { return m_folder->filePath(name); }
    void writeList(const QString& name, const QByteArray& bytes, std::time_t mtime);
    void show(const std::string& identifier);
    // Finds an entry by its object name, counted from 0, and gives null when there is none. It is
    // looked up afresh each time, after rebuild(), and no pointer to an entry is kept.
    QAction* item(int index) const { return m_menu->menu()->findChild<QAction*>(QString("BookmarkItem%1").arg(index)); }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<support::SessionWindow> m_window;
    std::unique_ptr<SessionBookmarkHost> m_host;
    // Not deleted by this class, and valid only from one init() to the cleanup() after it.
    BookmarksMenu* m_menu = nullptr;
};

// The order matters: the host needs the window, and the menu needs both the host and a menu bar in
// that window. The list is opened last, when all of them stand.
void BookmarksMenuTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_window = std::make_unique<support::SessionWindow>();
    support::SessionWindow& w = *m_window;
    m_host = std::make_unique<SessionBookmarkHost>(w);
    auto* bar = new QMenuBar(w.window.get());
    m_menu = new BookmarksMenu(*m_host, *bar, nullptr, *w.guard, w.capabilities.get());
    w.drawTopics([] { return std::vector<TopicRange> {}; });
    writeList("LIST.LST", listWith({ "2100", "214C" }), 1700000000);
    QVERIFY(w.open(path("LIST.LST")));
}

void BookmarksMenuTest::cleanup()
{
    // The window goes first and takes its menu bar along, while the host that the menu refers to
    // still exists. The folder goes last, as the session has had a list in it open.
    m_window.reset();
    m_host.reset();
    m_folder.reset();
}

void BookmarksMenuTest::writeList(const QString& name, const QByteArray& bytes, std::time_t mtime)
{
    QVERIFY(support::writeBytes(support::toPath(path(name)), bytes));
    // The time is set by hand, so an edited list is 100 seconds newer than the first one however
    // quickly the test runs.
    QVERIFY(support::setMtime(path(name), mtime));
}

// Shows a topic by its present offset in the open list. A failed check only leaves this helper,
// and the calling test goes on.
void BookmarksMenuTest::show(const std::string& identifier)
{
    support::SessionWindow& w = *m_window;
    QVERIFY(w.session.showTopicAt(w.session.listPath(), w.offsetOf(identifier)));
    QCOMPARE(w.shownIdentifier(), identifier);
}

void BookmarksMenuTest::addKeepsTheShownTopic()
{
    support::SessionWindow& w = *m_window;
    QAction* add = m_menu->menu()->findChild<QAction*>("BookmarksAdd");
    QVERIFY(add);
    add->trigger();
    QVERIFY(m_menu->bookmarks().items().empty());
    // value() gives an empty string when there are no notes at all, so the comparison fails
    // properly instead of reading out of range.
    QCOMPARE(w.notes.value(w.notes.size() - 1), QString("No topic is shown to keep as a bookmark"));

    show("214C");
    add->trigger();
    // In order: list path, identifier, title, offset and line. The line is 0 because the pane was
    // not scrolled.
    const Bookmark kept { support::toPath(path("LIST.LST")), "214C", "INT 21 - TOPIC 214C", w.offsetOf("214C"), 0 };
    QVERIFY(m_menu->bookmarks().items() == std::vector<Bookmark> { kept });
    QCOMPARE(w.notes.value(w.notes.size() - 1), QString("Bookmark added: LIST.LST: 214C  INT 21 - TOPIC 214C"));
    m_menu->rebuild();
    QVERIFY(item(0));
    QCOMPARE(item(0)->text(), QString("LIST.LST: 214C  INT 21 - TOPIC 214C"));
    QVERIFY(item(0)->isEnabled());
}

void BookmarksMenuTest::foundAgain_data()
{
    QTest::addColumn<QByteArrayList>("edited"); // the list's topics once it was edited
    QTest::addColumn<bool>("found");

    QTest::newRow("unchanged") << QByteArrayList { "2100", "214C" } << true;
    // The new topic pushes 214C down by its 42 lines, so the offset in the bookmark is out of
    // date.
    QTest::newRow("a topic more in front") << QByteArrayList { "2100", "2101", "214C" } << true;
    QTest::newRow("moved to the end") << QByteArrayList { "214C", "2100", "2101" } << true;
    // 2101 now starts exactly where 214C did, since the topic in front is unchanged. Going by the
    // offset alone would open the wrong topic.
    QTest::newRow("gone") << QByteArrayList { "2100", "2101" } << false;
}

void BookmarksMenuTest::foundAgain()
{
    QFETCH(QByteArrayList, edited);
    QFETCH(bool, found);
    support::SessionWindow& w = *m_window;
    show("214C");
    m_menu->addBookmark();

    writeList("LIST.LST", listWith(edited), 1700000100);
    QVERIFY(w.open(path("LIST.LST")));
    // Another topic is shown first, so that a jump to 214C can be told from staying where it was.
    show("2100");
    m_menu->rebuild();
    QVERIFY(item(0));
    QCOMPARE(item(0)->isEnabled(), found);
    QCOMPARE(item(0)->text(), QString("LIST.LST: 214C  INT 21 - TOPIC 214C") + (found ? "" : "  (topic gone)"));
    // For a topic that is gone the action is disabled, and triggering it does nothing.
    item(0)->trigger();
    if (found) {
        QCOMPARE(w.shownIdentifier(), std::string("214C"));
        QCOMPARE(w.session.shown()->offset(), w.offsetOf("214C"));
    } else {
        // It leads to no other topic.
        QCOMPARE(w.shownIdentifier(), std::string("2100"));
        // Calling open() goes past the disabled action. It has to refuse by itself, with false and
        // a note.
        QVERIFY(!m_menu->open(0));
        QCOMPARE(w.notes.value(w.notes.size() - 1), QString("The topic of this bookmark is no longer in LIST.LST"));
    }
    // Neither outcome may stop the user with a dialog.
    QCOMPARE(w.dialogs.calls.size(), 0);
}

// A bookmark of a list that is not the open one is found in that list's
// table, and opening it opens the list.
void BookmarksMenuTest::aBookmarkOfAnotherList()
{
    support::SessionWindow& w = *m_window;
    show("214C");
    m_menu->addBookmark();
    // The only topic here is 1000, so an enabled entry for 214C can't have come from the open
    // list's table.
    writeList("OTHER.LST", listWith({ "1000" }), 1700000000);
    QVERIFY(w.open(path("OTHER.LST")));
    m_menu->rebuild();
    QVERIFY(item(0));
    QVERIFY(item(0)->isEnabled());
    item(0)->trigger();
    // The bookmark's own list has replaced OTHER.LST as the open one.
    QCOMPARE(QString::fromStdString(w.session.listPath()), path("LIST.LST"));
    QCOMPARE(w.shownIdentifier(), std::string("214C"));
}

void BookmarksMenuTest::itsLineComesBackToTheTop()
{
    support::SessionWindow& w = *m_window;
    w.window->show();
    // The pane gets its size only once the window is on screen. Before that the scroll bar need
    // not have a range that lets it reach 7.
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    show("214C");
    w.pane->verticalScrollBar()->setValue(7);
    m_menu->addBookmark();
    QCOMPARE(m_menu->bookmarks().items().at(0).line, 7);
    show("2100");
    // The other topic starts at its top, so the 7 found at the end must come from the bookmark and
    // is not left over.
    QCOMPARE(w.pane->verticalScrollBar()->value(), 0);
    QVERIFY(m_menu->open(0));
    QCOMPARE(w.shownIdentifier(), std::string("214C"));
    QCOMPARE(w.pane->verticalScrollBar()->value(), 7);
}

// Widgets need a full QApplication, unlike the tests that run without a GUI.
QTEST_MAIN(BookmarksMenuTest)
#include "bookmarks_menu_test.moc"
