// Links, history and go to against the session and a small window of their
// own: no main window is built.

#include "links/go_to_box.h"
#include "links/topic_history.h"
#include "links/topic_links.h"
#include "support/link_lists.h"
#include "support/session_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace tavo;

class LinksCapabilityTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each row of goTo_data(), so every one of them starts with a new
    // folder, session and empty history.
    void init();
    void cleanup();
    void followAndComeBack();
    void aLinkOpensAnotherList();
    void goTo_data();
    void goTo();
    void aRequestWhileShowingWaits();

private:
    // The index of the link to `target` in the shown topic, or -1.
    int linkTo(const std::string& target) const;
    // Entries are listed oldest first, so back() is the topic gone to last.
    std::vector<std::string> historyLabels() const;

    // Declared before the window so that it is destroyed after it, the same order cleanup() uses.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<support::SessionWindow> m_window;
    TopicLinks* m_links = nullptr;
    TopicHistory* m_history = nullptr;
    GoToActions* m_goTo = nullptr;
};

void LinksCapabilityTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    support::writeLinkFolder(m_folder->path());
    m_window = std::make_unique<support::SessionWindow>();
    support::SessionWindow& w = *m_window;
    // The session, pane and guard come from the window, so it must exist first. The three objects
    // made here hang on its capabilities object, which is why the members are plain pointers.
    m_links = new TopicLinks(*w.pane, w.session, *w.guard, w.capabilities.get());
    m_history = new TopicHistory(*w.window, *w.toolBar, w.session, *w.pane, *w.guard);
    m_history->setParent(w.capabilities.get());
    m_goTo = new GoToActions(*w.searchMenu, w.session, *w.guard, *w.window);
    m_goTo->setParent(w.capabilities.get());
    // The lambda holds a copy of the pointer and asks for the ranges when it is called, so it
    // gives the links of the topic shown at that moment.
    w.drawTopics([links = m_links] { return links->ranges(); });
    // Opened last, once links and history are in place to hear of the first topic.
    QVERIFY(w.open(m_folder->filePath(support::kLinkInterruptList)));
}

void LinksCapabilityTest::cleanup()
{
    // The window goes first, while the files of its open list still exist. The plain pointers are
    // stale from here until init() sets them again.
    m_window.reset();
    m_folder.reset();
}

int LinksCapabilityTest::linkTo(const std::string& target) const
{
    const auto& links = m_links->links();
    // Compares the text exactly as the topic writes it and takes the first match. The index holds
    // for the shown topic's links, so look it up again after every move.
    const auto found = std::find_if(links.begin(), links.end(), [&](const TopicLinks::Link& l) { return l.target == target; });
    return found == links.end() ? -1 : int(found - links.begin());
}

std::vector<std::string> LinksCapabilityTest::historyLabels() const
{
    std::vector<std::string> labels;
    for (const NavigationHistory::Entry& entry : m_history->history().entries())
        labels.push_back(entry.label);
    return labels;
}

void LinksCapabilityTest::followAndComeBack()
{
    support::SessionWindow& w = *m_window;
    const std::string list = w.session.listPath();
    QVERIFY(w.session.showTopicAt(list, w.offsetOf("2100")));
    const int link = linkTo("AH=4Ch");
    QVERIFY(link >= 0);
    QVERIFY(m_links->follow(link));
    // AH=4Ch names no interrupt; the 21 comes from the topic it stands in, 2100.
    QCOMPARE(w.shownIdentifier(), std::string("214C"));
    // The pane draws the new topic's links, not the old one's.
    QVERIFY(linkTo("AH=00h") >= 0);
    QCOMPARE(historyLabels(),
        (std::vector<std::string> { "INTERRUP.LST: 2100  INT 21 - DOS 1+ - TERMINATE PROGRAM",
            "INTERRUP.LST: 214C  INT 21 - DOS 2+ - \"EXIT\" - TERMINATE WITH RETURN CODE" }));
    // Steps are relative: -1 is back and 1 is forward. The links must follow in this direction
    // too, which the next checks show.
    QVERIFY(m_history->go(-1));
    QCOMPARE(w.shownIdentifier(), std::string("2100"));
    QVERIFY(linkTo("AH=4Ch") >= 0);
    QVERIFY(m_history->go(1));
    QCOMPARE(w.shownIdentifier(), std::string("214C"));
    // Back and Forward move through the history; they add nothing to it.
    QCOMPARE(historyLabels().size(), std::size_t(2));
}

void LinksCapabilityTest::aLinkOpensAnotherList()
{
    support::SessionWindow& w = *m_window;
    QVERIFY(w.session.showTopicAt(w.session.listPath(), w.offsetOf("214C")));
    const int link = linkTo("PORT 0060h-0064h");
    QVERIFY(link >= 0);
    QVERIFY(m_links->follow(link));
    QCOMPARE(QString::fromStdString(w.session.listPath()), m_folder->filePath(support::kLinkPortsList));
    // The range in the link, 0060h-0064h, is spelled out in the identifier of the topic it leads
    // to.
    QCOMPARE(w.shownIdentifier(), std::string("P00600064"));
    // The list's first topic, shown on the way, is not one the reader went to.
    QCOMPARE(historyLabels().size(), std::size_t(2));
    QCOMPARE(historyLabels().back(), std::string("ports.lst: P00600064  PORT 0060-0064 - KEYBOARD CONTROLLER"));
    QVERIFY(linkTo("INT 21/AH=4Ch") >= 0);
    // Going back has to reopen the first list before it can show the topic, so the history must
    // remember the list as well as the place.
    QVERIFY(m_history->go(-1));
    QCOMPARE(QString::fromStdString(w.session.listPath()), m_folder->filePath(support::kLinkInterruptList));
    QCOMPARE(w.shownIdentifier(), std::string("214C"));
}

void LinksCapabilityTest::goTo_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("goes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an interrupt") << "21/4C" << true << "214C";
    QTest::newRow("a port, in its own list") << "PORT 0060h" << true << "P0060";
    QTest::newRow("a table") << "#01234" << true << "104F02";
    // This text is well formed but leads nowhere, so the reader stays on 2100, where goTo() starts
    // each row.
    QTest::newRow("no such topic") << "INT 77/AH=01h" << false << "2100";
}

void LinksCapabilityTest::goTo()
{
    QFETCH(QString, typed);
    QFETCH(bool, goes);
    QFETCH(QString, shown);
    support::SessionWindow& w = *m_window;
    QVERIFY(w.session.showTopicAt(w.session.listPath(), w.offsetOf("2100")));
    GoToForm* box = m_goTo->form();
    box->GoToEdit->setText(typed);
    QCOMPARE(box->jump(), goes);
    QCOMPARE(QString::fromStdString(w.shownIdentifier()), shown);
    // The message is empty exactly when the jump succeeds; a failed one must tell the reader
    // something.
    QCOMPARE(box->GoToMessage->text().isEmpty(), goes);
}

// A request made while a topic is being shown runs once that topic is
// shown: every listener sees each topic whole, one after the other.
void LinksCapabilityTest::aRequestWhileShowingWaits()
{
    support::SessionWindow& w = *m_window;
    const std::string list = w.session.listPath();
    std::vector<std::string> seen;
    bool asked = false;
    // Starts as true so that the false checked below can come from nowhere but the inner call.
    bool answer = true;
    QObject::connect(&w.session, &ListSession::topicShown, w.window.get(), [&](ShowCause) {
        seen.push_back(w.shownIdentifier());
        // Asks once. Without this flag the showing of 2131 would ask for 2131 again.
        if (!asked) {
            asked = true;
            answer = w.session.showTopicAt(list, w.offsetOf("2131"));
            // Noted after the inner call returns. Its place before 2131 in the list proves that
            // the call put the request off instead of showing the topic at once.
            seen.push_back("asked");
        }
    });
    // The waiting request is served before this call returns: no event loop runs between here and
    // the checks.
    QVERIFY(w.session.showTopicAt(list, w.offsetOf("2100")));
    QVERIFY(!answer);
    QCOMPARE(seen, (std::vector<std::string> { "2100", "asked", "2131" }));
    QCOMPARE(w.shownIdentifier(), std::string("2131"));
    QCOMPARE(historyLabels().size(), std::size_t(2));
}

QTEST_MAIN(LinksCapabilityTest)
#include "links_capability_test.moc"
