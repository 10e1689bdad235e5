/*
 * Drives HelpSystem from the outside: the Help menu items, the search for the help file, the help
 * window and the pop-ups for F1 and What's This. initTestCase writes one small good help file into
 * a temporary folder that the whole class shares, and the tests build their own HelpSystem on it
 * or on a missing or damaged file. Most results are read from the topicShown signal, whose
 * arguments are the context and a flag that is true for a pop-up and false for the help window.
 * The last test turns a topic into HTML without a HelpSystem.
 */
#include "shell/help_system.h"
#include "shell/help_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWhatsThis>

using namespace tavo;

class HelpSystemTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once in initTestCase and only read afterwards. MISSING.HLP in the same folder is never
    // written, which is how tests get a path without a file.
    QString m_helpPath;

    // A window with a group (context 7) holding an edit without one, and a
    // check box of its own context (8), and an edit with no context at all.
    struct Window {
        // Must stay the first member: the widgets below take its address as their parent when they
        // are created, and it deletes them when it goes.
        QWidget window;
        QGroupBox* group = new QGroupBox("Group", &window);
        QLineEdit* inGroup = new QLineEdit(group);
        QLineEdit* own = new QLineEdit(&window);
        QLineEdit* none = new QLineEdit(&window);
        Window()
        {
            auto* layout = new QVBoxLayout(&window);
            (new QVBoxLayout(group))->addWidget(inGroup);
            layout->addWidget(group);
            layout->addWidget(own);
            layout->addWidget(none);
            // inGroup gets no context of its own, so it can only answer 7 through its parent. The
            // edit named none has no context on itself or on its parent, the window.
            HelpSystem::setHelpContext(group, 7);
            HelpSystem::setHelpContext(own, 8);
        }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_helpPath = m_dir.filePath("TAVOVIEW.HLP");
        QFile file(m_helpPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The contexts match those set in Window, and 1000 is the one the contents open with. The
        // file is closed when the QFile goes out of scope, so the text is on the disk before a
        // test reads it.
        file.write("@topic 1000 Contents\nAll of it.\n@topic 7 Group\nThe group.\n@topic 8 Own\nIts own <b>topic</b>.\n");
    }

    void helpMenuItems_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("help file") << true;
        QTest::newRow("no help file") << false;
    }
    void helpMenuItems()
    {
        QFETCH(bool, present);
        HelpSystem help(present ? m_helpPath : m_dir.filePath("MISSING.HLP"));
        QCOMPARE(help.available(), present);
        QCOMPARE(help.FormHelp(), present);
        // The about item is never handed to updateHelpMenu, so it has to stay visible with or
        // without a help file.
        QAction index("&Help index..."), separator(nullptr), about("&About");
        separator.setSeparator(true);
        help.updateHelpMenu(&index, &separator);
        QCOMPARE(index.isVisible(), present);
        QCOMPARE(index.isEnabled(), present);
        QCOMPARE(separator.isVisible(), present);
        QVERIFY(about.isVisible());
    }

    // Beside the program first, then the data folder of an installed one.
    void helpFileOfTheProgram_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("found");
        QTest::newRow("beside the program") << true << false << "bin/TAVOVIEW.HLP";
        QTest::newRow("installed") << false << true << "share/tavoviewer/TAVOVIEW.HLP";
        QTest::newRow("both: beside wins") << true << true << "bin/TAVOVIEW.HLP";
        // With no file in either place the answer is still the path beside the program, not an
        // empty one.
        QTest::newRow("neither") << false << false << "bin/TAVOVIEW.HLP";
    }
    void helpFileOfTheProgram()
    {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(QString, found);
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        QVERIFY(QDir(prefix.path()).mkpath("bin"));
        for (auto [wanted, path] : { std::pair { beside, QString("bin/TAVOVIEW.HLP") },
                 std::pair { installed, QString("share/tavoviewer/TAVOVIEW.HLP") } }) {
            if (!wanted)
                continue;
            // The folder part of the path is made first, because opening a file for writing does
            // not create missing folders. The file itself stays empty, as only its presence
            // matters here.
            QVERIFY(QDir(prefix.path()).mkpath(QFileInfo(path).path()));
            QFile file(prefix.filePath(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(HelpSystem::helpFilePathFor(prefix.filePath("bin")), prefix.filePath(found));
    }

    void contentsOpenTheHelpWindow()
    {
        HelpSystem help(m_helpPath);
        // A spy records from the moment it is built, so it has to exist before the call it
        // watches.
        QSignalSpy shown(&help, &HelpSystem::topicShown);
        help.showContents();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0][0].toInt(), 1000);
        QCOMPARE(shown[0][1].toBool(), false);
        QVERIFY(help.helpWindow() && help.helpWindow()->isVisible());
        QCOMPARE(help.helpWindow()->shownContext(), 1000);
        // Without this attribute a help window left open does not keep the program running once
        // the other windows are closed.
        QVERIFY(!help.helpWindow()->testAttribute(Qt::WA_QuitOnClose));
    }

    void withoutTheFileNothingShows()
    {
        HelpSystem help(m_dir.filePath("MISSING.HLP"));
        QSignalSpy shown(&help, &HelpSystem::topicShown);
        Window w;
        // The callback agrees to help, so the missing file is the only reason left for nothing to
        // show.
        help.installContextHelp(&w.window, [] { return true; });
        w.window.show();
        help.showContents();
        w.own->setFocus();
        QTest::keyClick(w.own, Qt::Key_F1);
        QTest::keyClick(w.own, Qt::Key_F1, Qt::ShiftModifier);
        // Shift+F1 must not even start What's This mode when there is no topic to offer.
        QVERIFY(!QWhatsThis::inWhatsThisMode());
        QCOMPARE(shown.size(), 0);
        QVERIFY(!help.helpWindow());
    }

    // A damaged file counts as present, but what it lacks is not shown.
    void damagedFileShowsNothingMissing()
    {
        const QString path = m_dir.filePath("DAMAGED.HLP");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is given because the data starts with a zero byte, where a plain C string
        // would already end. The 20 bytes are the 19 written out and the closing zero of the
        // literal. Neither header is usable: the first has stray bytes before it and no number,
        // the second has no title.
        file.write(QByteArray("\x00\xff\x1a@topic\n@topic 7\n", 20));
        // Closed before HelpSystem gets the path, so that no bytes are still waiting in the
        // buffer.
        file.close();
        HelpSystem help(path);
        QVERIFY(help.available());
        QSignalSpy shown(&help, &HelpSystem::topicShown);
        // Both ways of showing a topic are tried, the window and the pop-up, and neither may
        // signal or create a window.
        help.showContents();
        help.showPopup(7, QPoint(1, 1), nullptr);
        QCOMPARE(shown.size(), 0);
        QVERIFY(!help.helpWindow());
    }

    void contextOfControlOrContainer()
    {
        Window w;
        // The edit's own context is 0, so the lookup climbs to the group and finds 7. A result of
        // 0 means that nothing was found on the way up.
        QCOMPARE(HelpSystem::helpContext(w.inGroup), 7);
        QCOMPARE(HelpSystem::helpContext(w.own), 8);
        QCOMPARE(HelpSystem::helpContext(w.none), 0);
    }

    void f1PopsUpTheContext_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("formHelp");
        QTest::addColumn<int>("context"); // 0: nothing shown
        QTest::newRow("own context") << "own" << true << 8;
        QTest::newRow("from its group") << "inGroup" << true << 7;
        QTest::newRow("no context") << "none" << true << 0;
        // The edit has context 8, yet nothing may show, because the callback given to
        // installContextHelp returns false.
        QTest::newRow("the window declines") << "own" << false << 0;
    }
    void f1PopsUpTheContext()
    {
        QFETCH(QString, control);
        QFETCH(bool, formHelp);
        QFETCH(int, context);
        HelpSystem help(m_helpPath);
        QSignalSpy shown(&help, &HelpSystem::topicShown);
        Window w;
        help.installContextHelp(&w.window, [formHelp] { return formHelp; });
        w.window.show();
        // The window has to be on the screen before focus and key events can be relied on.
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QLineEdit* target = control == "own" ? w.own : control == "inGroup" ? w.inGroup : w.none;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F1);
        // Exactly one signal for a known context, so that one key press does not show the topic
        // twice, and none for context 0.
        QCOMPARE(shown.size(), context ? 1 : 0);
        if (context) {
            QCOMPARE(shown[0][0].toInt(), context);
            QCOMPARE(shown[0][1].toBool(), true);
        }
        QVERIFY(!help.helpWindow()); // a pop-up, not the help window
        // The pop-up belongs to the application, not to this window, so it is taken down before
        // the next row runs.
        QWhatsThis::hideText();
    }

    void whatsThisClickPopsUpTheContext()
    {
        HelpSystem help(m_helpPath);
        QSignalSpy shown(&help, &HelpSystem::topicShown);
        Window w;
        help.installContextHelp(&w.window, [] { return true; });
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));

        w.own->setFocus();
        QTest::keyClick(w.own, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(QWhatsThis::inWhatsThisMode());
        // What's This mode holds for the whole application. It is left here, and the click is then
        // sent by hand as the event Qt would deliver.
        QWhatsThis::leaveWhatsThisMode();

        // The event carries the same point twice, within the edit and on the screen. The edit has
        // no context, so the answer must be the 7 of its group.
        QHelpEvent click(QEvent::WhatsThis, QPoint(2, 2), w.inGroup->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w.inGroup, &click);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0][0].toInt(), 7);
        QWhatsThis::hideText();
    }

    void topicMarkupIsEscaped()
    {
        // One body holds each form of the markup: "- " lines become list items, lines indented by
        // two blanks become one preformatted block without the indent, and "== " starts a heading.
        // Angle brackets and ampersands in the title and the text must come out as entities.
        const HelpTopic topic { 8, "A <b> title", "Text with <i>tags</i> & more\n- one\n- two\n\n  command --x\n  second\n== Heading\nlast" };
        const QString html = helpTopicHtml(topic);
        QVERIFY(html.contains("A &lt;b&gt; title"));
        QVERIFY(html.contains("&lt;i&gt;tags&lt;/i&gt; &amp; more"));
        QVERIFY(html.contains("<li>one</li>\n<li>two</li>"));
        QVERIFY(html.contains("<pre>command --x\nsecond</pre>"));
        QVERIFY(html.contains("<h3>Heading</h3>"));
        QVERIFY(!html.contains("<i>"));
    }
};

// The tests create widgets, so this main function sets up a QApplication first.
QTEST_MAIN(HelpSystemTest)
#include "help_system_test.moc"
