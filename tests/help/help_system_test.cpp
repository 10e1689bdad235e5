/*
 * Drives the help through real widgets. HelpSystem takes the path of a help file, shows its topics
 * in a HelpWindow or as a pop-up, and emits topicShown with the context and whether it was a
 * pop-up. The tests send keys, clicks and events, then read that signal and the window's parts,
 * which they find by object name. Others give HelpWindow or the HTML functions a HelpFile
 * directly. Most share the file initTestCase writes; those that need other text write files of
 * their own beside it.
 */
#include "help/help_system.h"
#include "help/help_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QPixmap>
#include <QIcon>
#include <QVBoxLayout>
#include <QWhatsThis>

using namespace tavo;

class HelpSystemTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set by initTestCase, which Qt Test runs before the other slots. They all share this file, so
    // none of them writes to it.
    QString m_helpPath;

    // A window with a group (context 7) holding an edit without one, and a
    // check box of its own context (8), and an edit with no context at all.
    struct Window {
        // Has to stay the first member: the initialisers below run in order and use it as parent.
        // It owns the controls and deletes them, so the pointers are good only as long as this
        // struct.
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
        // The contexts 7 and 8 are the ones Window sets on its controls. The text reaches the disk
        // when file is closed at the end of this slot.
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
        // No test creates MISSING.HLP, so this path never leads to a file.
        HelpSystem help(present ? m_helpPath : m_dir.filePath("MISSING.HLP"));
        QCOMPARE(help.available(), present);
        QCOMPARE(help.FormHelp(), present);
        // The about item is not handed to updateHelpMenu; it stands for the rest of the menu,
        // which has to stay visible.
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
        // With no file in either place the path beside the program is still returned, not an empty
        // one.
        QTest::newRow("neither") << false << false << "bin/TAVOVIEW.HLP";
    }
    void helpFileOfTheProgram()
    {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(QString, found);
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        // The program's folder is there in every row, since it is what helpFilePathFor is asked
        // about.
        QVERIFY(QDir(prefix.path()).mkpath("bin"));
        for (auto [wanted, path] : { std::pair { beside, QString("bin/TAVOVIEW.HLP") },
                 std::pair { installed, QString("share/tavoviewer/TAVOVIEW.HLP") } }) {
            if (!wanted)
                continue;
            QVERIFY(QDir(prefix.path()).mkpath(QFileInfo(path).path()));
            QFile file(prefix.filePath(path));
            // Opening for writing creates an empty file; the choice between the two places needs
            // no more than that.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(HelpSystem::helpFilePathFor(prefix.filePath("bin")), prefix.filePath(found));
    }

    void contentsOpenTheHelpWindow()
    {
        HelpSystem help(m_helpPath);
        // A spy records only what is emitted after it is made, so it comes before the call.
        QSignalSpy shown(&help, &HelpSystem::topicShown);
        help.showContents();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0][0].toInt(), 1000);
        // False says that the topic went to the help window and was not a pop-up.
        QCOMPARE(shown[0][1].toBool(), false);
        QVERIFY(help.helpWindow() && help.helpWindow()->isVisible());
        QCOMPARE(help.helpWindow()->shownContext(), 1000);
        // With this attribute set, a help window left open would keep the application running
        // after its other windows are closed.
        QVERIFY(!help.helpWindow()->testAttribute(Qt::WA_QuitOnClose));
    }

    void withoutTheFileNothingShows()
    {
        HelpSystem help(m_dir.filePath("MISSING.HLP"));
        QSignalSpy shown(&help, &HelpSystem::topicShown);
        Window w;
        // The function is asked whether this window wants context help. It says yes here, so only
        // the missing file can be the reason that nothing shows.
        help.installContextHelp(&w.window, [] { return true; });
        w.window.show();
        help.showContents();
        w.own->setFocus();
        QTest::keyClick(w.own, Qt::Key_F1);
        QTest::keyClick(w.own, Qt::Key_F1, Qt::ShiftModifier);
        // Shift+F1 must not start What's This mode when there is no help to give.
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
        // The length is given because a QByteArray made from a bare pointer stops at the first
        // zero, here the very first byte. 20 takes in the 19 characters and the literal's closing
        // zero. Neither line makes a topic: the first has no number, the second no title.
        file.write(QByteArray("\x00\xff\x1a@topic\n@topic 7\n", 20));
        file.close();
        HelpSystem help(path);
        // Only the presence of the file counts here; whether it holds a topic shows when one is
        // asked for.
        QVERIFY(help.available());
        QSignalSpy shown(&help, &HelpSystem::topicShown);
        help.showContents();
        help.showPopup(7, QPoint(1, 1), nullptr);
        QCOMPARE(shown.size(), 0);
        QVERIFY(!help.helpWindow());
    }

    void contextOfControlOrContainer()
    {
        Window w;
        // The edit has no context of its own, so the search goes up to its group. Where no parent
        // has one either, as for none below, the result is 0.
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
        // formHelp is captured by value, so the function does not depend on this slot's variable.
        help.installContextHelp(&w.window, [formHelp] { return formHelp; });
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QLineEdit* target = control == "own" ? w.own : control == "inGroup" ? w.inGroup : w.none;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F1);
        // The count is checked first: a failure leaves the slot before shown[0] is read from an
        // empty spy.
        QCOMPARE(shown.size(), context ? 1 : 0);
        if (context) {
            QCOMPARE(shown[0][0].toInt(), context);
            QCOMPARE(shown[0][1].toBool(), true);
        }
        QVERIFY(!help.helpWindow()); // a pop-up, not the help window
        // Closes the pop-up, so that it is not still open when the next row runs.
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
        // The mode holds for the whole application, so it is left before the next step, which does
        // without it.
        QWhatsThis::leaveWhatsThisMode();

        // The event Qt sends to a widget clicked in What's This mode, built by hand with its local
        // and its global position. The edit has no context, so the group's 7 is expected.
        QHelpEvent click(QEvent::WhatsThis, QPoint(2, 2), w.inGroup->mapToGlobal(QPoint(2, 2)));
        // sendEvent delivers before it returns, so the spy can be read at once and the event may
        // live on the stack.
        QApplication::sendEvent(w.inGroup, &click);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0][0].toInt(), 7);
        QWhatsThis::hideText();
    }

    // The file is read when help is first asked for: what it holds then is
    // what shows, and a start with a help file reads nothing.
    void readWhenFirstAskedFor()
    {
        const QString path = m_dir.filePath("LATE.HLP");
        QFile early(path);
        QVERIFY(early.open(QIODevice::WriteOnly));
        early.write("@topic 1000 Early\nOld.\n");
        early.close();
        HelpSystem help(path);
        QVERIFY(help.available());
        QVERIFY(!help.loaded());
        QFile late(path);
        // Replaces the text after HelpSystem was made. Had the constructor read the file, the
        // title below would still be "Early".
        QVERIFY(late.open(QIODevice::WriteOnly | QIODevice::Truncate));
        late.write("@topic 1000 Late\nNew.\n@topic 8 Own\nIts own.\n");
        // Closing writes out the buffered text, which must be on disk before showContents reads
        // it.
        late.close();
        help.showContents();
        QVERIFY(help.loaded());
        QVERIFY(help.helpWindow());
        QCOMPARE(help.helpWindow()->windowTitle(), QString("Late - TAVO Viewer Help"));
        QVERIFY(help.helpWindow()->findChild<QTextBrowser*>("HelpText")->toPlainText().contains("New."));
        // Topic 8 is only in the second text, so the parsed file comes from it too.
        QVERIFY(help.file().find(8));
    }

    // The window's title names the topic once, and the contents topic,
    // which carries the window's own name, not twice.
    void windowTitle_data()
    {
        QTest::addColumn<QString>("topicTitle");
        QTest::addColumn<QString>("windowTitle");
        // clang-format off
        QTest::newRow("contents") << "TAVO Viewer Help" << "TAVO Viewer Help";
        // The window's name is added after a topic's title, unless the title is that name already.
        QTest::newRow("a topic") << "Font size" << "Font size - TAVO Viewer Help";
        // clang-format on
    }
    void windowTitle()
    {
        QFETCH(QString, topicTitle);
        QFETCH(QString, windowTitle);
        HelpFile file;
        // The values are context, title and body, in that order.
        file.addTopic({ 1, topicTitle.toStdString(), "Text." });
        HelpWindow window;
        window.showTopic(file.topics.front(), file);
        QCOMPARE(window.windowTitle(), windowTitle);
    }

    // A topic with sections starts with their contents; a link leads to a
    // section of its topic or to another topic, and a link to nothing is
    // its text.
    void contentsAndLinks()
    {
        const QString path = m_dir.filePath("LINKS.HLP");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // One link of each kind: to a section further down under another text, to a topic whose
        // title needs escaping, and to nothing.
        out.write("@topic 1000 TAVO Viewer Help\nIntro, see [[the second|Two]].\n== One\nSee [[Own <b>]] and [[Nowhere]].\n"
                  "== Two\nLast.\n@topic 8 Own <b>\nIts own, back to [[TAVO Viewer Help]].\n");
        out.close();

        const HelpFile file = loadHelpFile(path.toStdString());
        const QString html = helpPageHtml(*file.find(1000), file);
        // Sections are numbered from 0 in the order of the text, so One is s0 and Two is s1; the
        // list and the headings have to use the same names.
        QVERIFY(
            html.contains("<h3>Contents</h3>\n<ul>\n<li><a href=\"#s0\">One</a></li>\n<li><a href=\"#s1\">Two</a></li>\n</ul>"));
        QVERIFY(html.contains("<h3><a name=\"s1\">Two</a></h3>"));
        // The link stands before the heading it names, so the page has to know its headings before
        // it writes the text.
        QVERIFY(html.contains("see <a href=\"#s1\">the second</a>."));
        // The address carries the topic's number, not its title, so the markup in "Own <b>" needs
        // escaping only in the text shown.
        QVERIFY(html.contains("See <a href=\"topic:8\">Own &lt;b&gt;</a> and Nowhere."));
        // A pop-up has nowhere to go: its links are text.
        QVERIFY(!helpTopicHtml(*file.find(1000)).contains("href"));
        QVERIFY(helpTopicHtml(*file.find(1000)).contains("see the second."));

        HelpSystem help(path);
        help.showContents();
        HelpWindow* window = help.helpWindow();
        QVERIFY(window);
        auto* text = window->findChild<QTextBrowser*>("HelpText");
        // Made after showContents, so the contents topic is not in the count and the link alone
        // gives 1.
        QSignalSpy shown(&help, &HelpSystem::topicShown);
        // Emitting the browser's own signal stands for a click on the link, with no need to find
        // its place on the screen.
        emit text->anchorClicked(QUrl("topic:8"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(window->shownContext(), 8);
        // A window title is plain text, so here "<b>" appears as it is written in the file.
        QCOMPARE(window->windowTitle(), QString("Own <b> - TAVO Viewer Help"));
        emit text->anchorClicked(QUrl("topic:1000"));
        QCOMPARE(window->shownContext(), 1000);
        QCOMPARE(window->windowTitle(), QString("TAVO Viewer Help"));
    }

    // Back and forward go through the topics shown, by key, by the mouse's
    // side buttons and by the window's buttons; a new way drops what was ahead.
    void backAndForward_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Alt+Left and Alt+Right") << "keys";
        QTest::newRow("mouse side buttons") << "mouse";
        QTest::newRow("the buttons") << "buttons";
    }
    void backAndForward()
    {
        QFETCH(QString, how);
        HelpFile file;
        file.addTopic({ 1, "One", "First." });
        file.addTopic({ 2, "Two", "Second." });
        file.addTopic({ 3, "Three", "Third." });
        HelpWindow window;
        window.showTopic(*file.find(1), file);
        // Nothing here calls show(): showTopic has to make the window visible itself.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showTopic(*file.find(2), file);
        window.showTopic(*file.find(3), file);
        auto* text = window.findChild<QTextBrowser*>("HelpText");
        auto* back = window.findChild<QToolButton*>("HelpBackButton");
        auto* forward = window.findChild<QToolButton*>("HelpForwardButton");
        QVERIFY(text && back && forward);
        QVERIFY(back->isEnabled() && !forward->isEnabled());
        // One step in the way the row names. The mouse click goes to the viewport, because that is
        // the widget in a scroll area that receives mouse events.
        const auto go = [&](bool backwards) {
            if (how == "keys")
                QTest::keyClick(text, backwards ? Qt::Key_Left : Qt::Key_Right, Qt::AltModifier);
            else if (how == "mouse")
                QTest::mouseClick(text->viewport(), backwards ? Qt::BackButton : Qt::ForwardButton);
            else
                (backwards ? back : forward)->click();
        };
        text->setFocus();
        go(true);
        QCOMPARE(window.shownContext(), 2);
        go(true);
        QCOMPARE(window.shownContext(), 1);
        QCOMPARE(window.windowTitle(), QString("One - TAVO Viewer Help"));
        QVERIFY(!back->isEnabled() && forward->isEnabled());
        // At the first topic a step back changes nothing; in the buttons row it is a click on a
        // disabled button.
        go(true); // nothing further back
        QCOMPARE(window.shownContext(), 1);
        go(false);
        QCOMPARE(window.shownContext(), 2);
        // The topics were 1, 2, 3 with 2 shown. Showing 1 now drops 3 and leaves 1, 2, 1, so the
        // two steps back below give 2 and then 1.
        window.showTopic(*file.find(1), file);
        QVERIFY(!forward->isEnabled());
        go(true);
        QCOMPARE(window.shownContext(), 2);
        go(true);
        QCOMPARE(window.shownContext(), 1);
    }

    // The help window is a window of its own: it shows its owner's icon.
    void showsTheOwnersIcon()
    {
        const QString path = m_dir.filePath("ICON.HLP");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("@topic 1000 TAVO Viewer Help\nText.\n");
        out.close();
        // Declared before help and so destroyed after it: the owner is alive for as long as the
        // help system is.
        QWidget owner;
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        owner.setWindowIcon(QIcon(picture));
        HelpSystem help(path, &owner);
        help.showContents();
        QVERIFY(help.helpWindow());
        // A pixel from the middle of the picture is enough to tell the owner's red icon from a
        // default one.
        QCOMPARE(help.helpWindow()->windowIcon().pixmap(16).toImage().pixel(8, 8), QColor(Qt::red).rgb());
    }

    // Ctrl+F goes to the find field; Enter finds the next occurrence, from
    // the top after the last, and says so when there is none.
    void findInTheHelpWindow()
    {
        HelpFile file;
        // The word stands in two paragraphs in different case, so the second hit also shows that
        // the search ignores case. The title does not contain it.
        file.addTopic({ 1, "Find", "alpha one\n\nbeta\n\nALPHA two" });
        HelpWindow window;
        window.showTopic(file.topics.front(), file);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* text = window.findChild<QTextBrowser*>("HelpText");
        auto* edit = window.findChild<QLineEdit*>("HelpFindEdit");
        auto* status = window.findChild<QLabel*>("HelpFindStatus");
        QVERIFY(text && edit && status);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, "alpha");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(text->textCursor().selectedText(), QString("alpha"));
        // The place of the first hit, by which the later steps tell a move onwards from a return
        // to the top.
        const int first = text->textCursor().selectionStart();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(text->textCursor().selectedText(), QString("ALPHA"));
        QVERIFY(text->textCursor().selectionStart() > first);
        QTest::keyClick(edit, Qt::Key_Return); // round to the top
        QCOMPARE(text->textCursor().selectionStart(), first);
        // Going round to the top is a hit like any other and leaves no message.
        QVERIFY(status->text().isEmpty());

        // With the old word selected, typing replaces it; otherwise the search would be for both
        // words together.
        edit->selectAll();
        QTest::keyClicks(edit, "gamma");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(status->text(), QString("Not found"));
        QCOMPARE(text->textCursor().selectionStart(), first); // the last hit stays
    }

    // A line or paragraph of any length is shown, in blocks short enough to
    // lay out, and all of its text is there.
    void longLinesShowInPieces_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("letters");
        // The title "Long" has no x, so counting that letter in the window counts the body alone.
        const QByteArray line(100000, 'x');
        // The start of the line decides how it is laid out: plain for a paragraph, two spaces for
        // kept text, a dash for a list item. Each way has to split long text by itself.
        QTest::newRow("one long paragraph line") << line << 100000;
        QTest::newRow("one long kept line") << "  " + line << 100000;
        QTest::newRow("one long list item") << "- " + line << 100000;
        QByteArray many;
        for (int i = 0; i < 20000; ++i)
            many += "xxxx\n";
        QTest::newRow("a paragraph of many lines") << many << 80000;
        // Each letter takes two bytes. A cut between them would spoil the letter, and fewer than
        // 30000 would be found.
        QTest::newRow("multi-byte letters") << QByteArray("\xc3\xa9").repeated(30000) << 30000;
    }
    void longLinesShowInPieces()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, letters);
        HelpFile file;
        file.addTopic({ 1, "Long", body.toStdString() });
        HelpWindow window;
        window.showTopic(file.topics.front(), file);
        const QTextDocument* document = window.findChild<QTextBrowser*>("HelpText")->document();
        // More than three blocks show that the text was split and not merely accepted.
        QVERIFY(document->blockCount() > 3);
        int longest = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            longest = std::max(longest, block.length());
        // A block's length in Qt includes its separator, hence one more than the piece itself.
        QVERIFY2(longest <= int(kHelpPieceLength) + 1, qPrintable(QString::number(longest)));
        const QString shown = document->toPlainText();
        // The bytes c3 a9 are shown as the single character U+00E9, so that row counts this one
        // and the others count x.
        QCOMPARE(int(shown.count(body.startsWith('\xc3') ? QChar(0xe9) : QChar('x'))), letters);
    }

    void topicMarkupIsEscaped()
    {
        const HelpTopic topic { 8, "A <b> title",
            "Text with <i>tags</i> & more\n- one\n- two\n\n  command --x\n  second\n== Heading\nlast" };
        const QString html = helpTopicHtml(topic);
        QVERIFY(html.contains("A &lt;b&gt; title"));
        QVERIFY(html.contains("&lt;i&gt;tags&lt;/i&gt; &amp; more"));
        // Neighbouring items belong to one list, with nothing between them.
        QVERIFY(html.contains("<li>one</li>\n<li>two</li>"));
        // The two leading spaces mark a kept line and are not shown; neighbouring kept lines share
        // one block.
        QVERIFY(html.contains("<pre>command --x\nsecond</pre>"));
        QVERIFY(html.contains("<h3>Heading</h3>"));
        // The only italic tags in the topic are in its text, so a raw one here would have come
        // through unescaped.
        QVERIFY(!html.contains("<i>"));
    }
};

// Creates the QApplication that the widgets of these tests need.
QTEST_MAIN(HelpSystemTest)
#include "help_system_test.moc"
