// The search of all topics against the session and a small window of its
// own: no main window is built.

#include "fulltext/search_all_controller.h"
#include "fulltext/search_all_host.h"
#include "fulltext/search_all_model.h"
#include "fulltext/search_all_pane.h"
#include "support/link_lists.h"
#include "support/session_window.h"

#include <QComboBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace tavo;

namespace {

// What the search asks of a window, answered by the session and the small window.
class SessionSearchHost : public SearchAllHost {
public:
    // The connection is tied to main and its lambda keeps this, so no list may be opened once the
    // host is gone while main still lives. It must exist before the first list is opened, since
    // openList() only hands out what the last listOpened stored.
    explicit SessionSearchHost(support::SessionWindow& window, QMainWindow& main, const std::string& folder)
        : m_window(window)
        , m_main(main)
        , m_folder(folder)
    {
        QObject::connect(&window.session, &ListSession::listOpened, &main,
            [this] { m_open = searchedList(m_window.session.catalogue()); });
    }
    QMainWindow& window() override { return m_main; }
    QMenu& searchMenu() override { return *m_window.searchMenu; }
    SharedSearchedList openList() const override { return m_open; }
    FolderLists& folderLists() override { return m_window.session.folderLists(); }
    std::string listFolder() const override { return m_folder; }
    void focusTopicsGrid() override {}
    void keepCurrentTopicInView() override {}
    // No setting is found and none is kept, so a row can't inherit the scope or text of the row
    // before.
    std::optional<std::string> readSetting(const std::string&) override { return std::nullopt; }
    void writeSetting(const std::string&, const std::string&) override {}

private:
    support::SessionWindow& m_window;
    QMainWindow& m_main;
    std::string m_folder;
    SharedSearchedList m_open;
};

} // namespace

// Drives the search as a user would: trigger the action, pick a scope, type a text, wait, then
// open a hit and look at what the session shows. Qt Test calls init() and cleanup() around each
// data row, so each one gets its own folder, window, host and controller. The host links the two
// sides: the controller asks it for the open list, which it refreshes whenever the session opens
// one.
class SearchAllCapabilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aHitShowsItsTopic_data();
    void aHitShowsItsTopic();

private:
    QStringList search(const QString& text, SearchAllPane::Scope scope);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<support::SessionWindow> m_window;
    // A child of the session window's widget, which deletes it; the pointer is not owned here.
    QMainWindow* m_main = nullptr;
    std::unique_ptr<SessionSearchHost> m_host;
    SearchAllController* m_search = nullptr;
};

void SearchAllCapabilityTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    support::writeLinkFolder(m_folder->path());
    m_window = std::make_unique<support::SessionWindow>();
    m_window->drawTopics([] { return std::vector<TopicRange> {}; });
    m_main = new QMainWindow(m_window->window.get());
    m_host = std::make_unique<SessionSearchHost>(*m_window, *m_main, support::toPath(m_folder->path() + '/'));
    m_search = new SearchAllController(*m_host, m_window->session, *m_window->pane, *m_window->guard,
        m_window->capabilities.get());
    // Comes last, so that the host is already listening and has the open list before a search asks
    // for it.
    QVERIFY(m_window->open(m_folder->filePath(support::kLinkInterruptList)));
}

void SearchAllCapabilityTest::cleanup()
{
    // The search and its thread go with the capabilities, before what they ask.
    m_window->capabilities.reset();
    m_search = nullptr;
    // The host holds references into the session window and so goes first; the folder with the
    // list files goes after both.
    m_host.reset();
    m_window.reset();
    m_folder.reset();
}

// "list topic" for every hit.
QStringList SearchAllCapabilityTest::search(const QString& text, SearchAllPane::Scope scope)
{
    m_search->action()->trigger();
    // The scope's value doubles as the combo box index, so the enum must keep the order of the
    // entries.
    m_search->pane()->SearchAllScope->setCurrentIndex(scope);
    // Nothing is pressed afterwards: the edit alone has to start the search, and idle() has to be
    // false from here until the hits are in, or the wait ends too early.
    m_search->pane()->SearchAllText->setEditText(text);
    // QVERIFY can't be used in a function that returns a value, so a timeout returns a row that
    // matches no expected hit and fails the caller's comparison.
    if (!QTest::qWaitFor([this] { return m_search->idle(); }))
        return { "still searching" };
    QStringList rows;
    SearchAllModel& model = *m_search->model();
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, SearchAllModel::ListColumn).data().toString() + " "
                + model.index(row, SearchAllModel::TopicColumn).data().toString();
    return rows;
}

void SearchAllCapabilityTest::aHitShowsItsTopic_data()
{
    QTest::addColumn<QString>("text");
    // The scope travels as an int, which needs no metatype declaration, and is cast back in the
    // test.
    QTest::addColumn<int>("scope");
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<QString>("list");
    // clang-format off
    QTest::newRow("the open list") << "STAY RESIDENT" << int(SearchAllPane::ThisList)
                                   << QStringList { "INTERRUP.LST 2131" } << QString(support::kLinkInterruptList);
    // clang-format on
    // A list of the folder is read through the session's cache and opened to show its hit.
    QTest::newRow("another list of the folder") << "KEYBOARD DATA" << int(SearchAllPane::EveryList)
                                                << QStringList { "ports.lst P0060" } << QString(support::kLinkPortsList);
}

void SearchAllCapabilityTest::aHitShowsItsTopic()
{
    QFETCH(QString, text);
    QFETCH(int, scope);
    QFETCH(QStringList, hits);
    QFETCH(QString, list);
    // A mismatch returns here, so openHit(0) runs only when row 0 exists.
    QCOMPARE(search(text, SearchAllPane::Scope(scope)), hits);
    m_search->openHit(0);
    QCOMPARE(QString::fromStdString(m_window->session.listPath()), m_folder->filePath(list));
    // Takes what follows the first space: "ports.lst P0060" gives "P0060". A list name with a
    // space would break this.
    QCOMPARE(QString::fromStdString(m_window->shownIdentifier()), hits.front().section(' ', 1));
    if (scope == SearchAllPane::EveryList) {
        const std::string ports = support::toPath(m_folder->filePath(support::kLinkPortsList));
        QVERIFY(m_window->session.folderLists().list(ports).store);
    }
}

QTEST_MAIN(SearchAllCapabilityTest)
#include "search_all_capability_test.moc"
