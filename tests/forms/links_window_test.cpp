// Links, history and go to in the real main window, driven offscreen.

#include "support/main_window_fixture.h"
#include "fulltext/search_all_controller.h"
#include "links/go_to_box.h"
#include "links/topic_history.h"
#include "links/topic_links.h"
#include "support/file_modes.h"
#include "support/link_lists.h"
#include "view/topic_colours.h"
#include "view/topic_pane.h"

#include <QClipboard>
#include <QMimeData>

#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>

#include <cstdio>
#include <sys/stat.h>

using namespace forms;

namespace {

QString listName(TMainForm& form)
{
    return QFileInfo(QString::fromStdString(form.catalogue().listPath())).fileName();
}

// Where a click lands on the text: inside its second character.
QPoint pointOn(tavo::TopicPane& pane, const QString& text)
{
    const int found = pane.findText(text, 0, false, false);
    if (found < 0)
        return {};
    const QRect caret = pane.caretRect(found + 1);
    return { caret.left() + 2, caret.center().y() };
}

// Per fragment of the line: 'L' a link in the link colour, 'U' another
// underline (a label), '.' neither.
QString linkMask(tavo::TopicPane& pane, int line)
{
    const QColor link = tavo::topicColours(pane.palette()).link;
    QString mask;
    const int start = pane.pieceStart(line);
    for (qsizetype i = 0; i < pane.pieceText(line).size(); ++i) {
        const QTextCharFormat f = pane.formatAt(start + int(i));
        mask += f.isAnchor() && f.fontUnderline() && f.foreground().color() == link ? 'L' : f.fontUnderline() ? 'U' : '.';
    }
    return mask;
}

// Lets the events queued so far run: a follow is queued after the release
// that asks for it, so once this sentinel has run, any follow has too.
void runQueued()
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QTRY_VERIFY(ran);
}

int rowOf(TMainForm& form, const QString& id)
{
    return int(gridIdentifiers(form).indexOf(id));
}

} // namespace

class LinksWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void linksAreDrawnAndChangeNoText();
    void firstTopicsLinksComeAfterThePaint();
    void copiedAndPrintedFormatsHaveNoLinks();
    void damagedSeeAlsoLinesStayPlain();
    void clickFollows_data();
    void clickFollows();
    void dragDoesNotFollow();
    void tabAndEnter();
    void tabTellsTheLinkToAScreenReader();
    void hoverShowsWhere();
    void followingShowsAllCategoriesWhenFiltered();
    void vanishedListIsANote();
    void backAndForward();
    void mouseButtonsOverAnyControl_data();
    void mouseButtonsOverAnyControl();
    void historyKeepsScroll();
    void historyKeepsLinks();
    void changedListIsPassedOver();
    void passedOverIsNotedWhereTheMoveEnds();
    void tableCaptionAndSelectionStay();
    void goTo_data();
    void goTo();
    void goToKeepsAHistory();
    void goToInAReplacedList();
    void showTopicAtFailures();
    void damagedListIsANote_data();
    void damagedListIsANote();

private:
    TMainForm& start();
    void show(const QString& id);
    tavo::TopicPane& topicPane() { return *pane(m_session->form()); }
    std::unique_ptr<Session> m_session;
};

void LinksWindowTest::init()
{
    m_session = std::make_unique<Session>();
    support::writeLinkFolder(m_session->listDir());
}

void LinksWindowTest::cleanup()
{
    m_session.reset();
}

TMainForm& LinksWindowTest::start()
{
    const QString dir = m_session->listDir();
    m_session->writeIni("[Config]\ndefstartupdir=\"" + dir.toUtf8() + "\"\ndefstartuplist=\""
        + m_session->listPath(support::kLinkInterruptList).toUtf8() + "\"\n");
    TMainForm& form = m_session->start();
    if (form.catalogue().listPath().empty())
        qWarning("the start-up list did not open");
    return form;
}

void LinksWindowTest::show(const QString& id)
{
    TMainForm& form = m_session->form();
    const int row = rowOf(form, id);
    QVERIFY2(row >= 0, qPrintable(id));
    clickRow(form, row);
    QTRY_COMPARE(form.currentTopicId(), id);
}

void LinksWindowTest::linksAreDrawnAndChangeNoText()
{
    start();
    show("214C");
    tavo::TopicPane& p = topicPane();
    const QByteArray shown = p.shownText().toLatin1();
    // The lines as the list has them, CR LF made line feeds.
    QVERIFY(shown.contains("SeeAlso: AH=00h,AH=31h,INT 2F/AX=1600h,#01234,PORT 0060h-0064h,MEM 0040h:0017h,"));
    // Line 3 "Notes: ... see #01234 and #P0123": the label, and two table references.
    const QString notes = "Notes: the code is read back with AH=4Dh, see #01234 and #P0123";
    QCOMPARE(linkMask(p, 3), QString(5, 'U') + QString(notes.indexOf("#01234") - 5, '.') + "LLLLLL" + "....." + "LLLLLL");
    // Every SeeAlso target that resolves is a link; AH=99h is not.
    const QString line5 = "\t  INT 03\"CPU\",CMOS 10h,AH=99h,INT 10/AX=4F02h/BX=0001h";
    QCOMPARE(linkMask(p, 5),
        QString(3, '.') + QString(11, 'L') + '.' + QString(8, 'L') + '.' + QString(6, '.') + '.' + QString(24, 'L'));
    QCOMPARE(line5.size(), linkMask(p, 5).size());
    // Copying the whole text gives the bytes, links or not.
    p.selectAll();
    QCOMPARE(p.selectedText().toLatin1(), shown);
}

// Resolving a list's first links reads its identifiers and tables: the
// first topic of a list just opened is drawn at once and its links follow.
void LinksWindowTest::firstTopicsLinksComeAfterThePaint()
{
    TMainForm& form = start();
    const QString path = m_session->listDir() + "/FIRST.LST";
    QVERIFY(support::writeBytes(path.toStdString(),
        support::joinLines(
            { "Two topics", "SeeAlso: INT 21/AH=4Ch", support::separator('D', "2100", 48), "INT 21 - DOS 1+ - TERMINATE PROGRAM",
                support::separator('D', "214C", 48), "INT 21 - DOS 2+ - EXIT", "SeeAlso: AH=00h" })));
    tavo::TopicLinks& links = *form.topicLinks();
    QSignalSpy late(&links, &tavo::TopicLinks::linksResolvedLate);
    QVERIFY(tavo::listIsOpened(form.OpenList(path)));
    QCOMPARE(form.currentTopicId(), QString("[List Info]"));
    QVERIFY(links.resolvingLate());
    QCOMPARE(form.CurrentTopic->linkCount(), std::size_t(0));
    QVERIFY(late.wait());
    QVERIFY(!links.resolvingLate());
    QCOMPARE(form.CurrentTopic->linkCount(), std::size_t(1));
    QCOMPARE(links.links().at(0).target, std::string("INT 21/AH=4Ch"));

    // A topic chosen before they come has its own links at once; the first's never come.
    QVERIFY(tavo::listIsOpened(form.OpenList(path)));
    QVERIFY(links.resolvingLate());
    show("214C");
    QVERIFY(!links.resolvingLate());
    QCOMPARE(form.CurrentTopic->linkCount(), std::size_t(1));
    runQueued();
    QCOMPARE(late.count(), 1);
    QCOMPARE(form.currentTopicId(), QString("214C"));
}

void LinksWindowTest::copiedAndPrintedFormatsHaveNoLinks()
{
    TMainForm& form = start();
    show("214C");
    tavo::TopicPane& p = topicPane();
    // The topic as the pane showed it before links: the formats a copy or a print must have.
    tavo::TopicPane before;
    before.setPalette(p.palette());
    const QByteArray bytes = QByteArray(support::linkInterruptList());
    const qsizetype at = bytes.indexOf("INT 21 - DOS 2+");
    const qsizetype end = bytes.indexOf("--------", at);
    before.showTopic(std::string_view(bytes.constData() + at, std::size_t(end - at)), true);
    const std::unique_ptr<QTextDocument> printed = p.printedCopy();
    QCOMPARE(formatMasks(*printed, p.palette()), formatMasks(before));

    QGuiApplication::clipboard()->clear();
    p.placeCaret(0);
    QTest::mouseClick(control<QToolButton>(form, "CopySpeedButton"), Qt::LeftButton);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasHtml());
    QVERIFY(!copied->html().contains("<a "));
    QCOMPARE(copied->text(), before.shownText());
}

void LinksWindowTest::damagedSeeAlsoLinesStayPlain()
{
    QByteArrayList lines { "INT 66 - DAMAGED TOPIC", "SeeAlso: " + QByteArray(10000, ','),
        "SeeAlso: INT 21/AH=4Ch\"unbalanced, AH=31h", "SeeAlso: " + QByteArray(1 << 20, 'A') + ",INT 2F/AX=1600h",
        "SeeAlso: AH=FFFFh,#ABCDE,#0123,INT 1G", "Notes: #01234x and ##01234 are no references" };
    writeFile(m_session->listPath("DAMAGED.LST"), support::joinLines({ "Damaged" }) + support::linkTopic('Q', "66", lines));
    TMainForm& form = start();
    QVERIFY(tavo::listIsOpened(form.OpenList(m_session->listPath("DAMAGED.LST"))));
    show("66");
    // The 1 MB line is the one target that still leads somewhere, after its damaged first piece.
    QStringList targets;
    for (const auto& link : form.topicLinks()->links())
        targets << QString::fromStdString(link.target);
    QCOMPARE(targets, QStringList({ "INT 2F/AX=1600h", "#01234" }));
    // That target stands in a later piece of its line, and is drawn there.
    const int found = topicPane().findText("INT 2F/AX=1600h", 0, false, false);
    QVERIFY(found >= 0);
    QVERIFY(topicPane().formatAt(found + 1).isAnchor());
    QVERIFY(topicPane().pieceContinuesLine(topicPane().pieceOf(found + 1)));
    QCOMPARE(m_session->dialogs.calls.size(), 0);
}

void LinksWindowTest::clickFollows_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("selected"); // the marked anchor of a table

    // clang-format off
    QTest::newRow("same list") << "INT 2F/AX=1600h" << support::kLinkInterruptList << "2F1600" << "";
    QTest::newRow("interrupt of the topic") << "AH=31h" << support::kLinkInterruptList << "2131" << "";
    QTest::newRow("other list") << "PORT 0060h-0064h" << support::kLinkPortsList << "P00600064" << "";
    QTest::newRow("table") << "#01234" << support::kLinkInterruptList << "104F02" << "(Table 01234)";
    QTest::newRow("table of another list") << "#P0123" << support::kLinkPortsList << "P00600064" << "(Table P0123)";
    // clang-format on
}

void LinksWindowTest::clickFollows()
{
    QFETCH(QString, link);
    QFETCH(QString, list);
    QFETCH(QString, id);
    QFETCH(QString, selected);
    TMainForm& form = start();
    show("214C");
    const QPoint at = pointOn(topicPane(), link);
    QVERIFY(!at.isNull());
    QTest::mouseClick(topicPane().viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(form.currentTopicId(), id);
    QCOMPARE(listName(form), list);
    QCOMPARE(gridIdentifiers(form).value(grid(form)->currentIndex().row()), id);
    QCOMPARE(topicPane().selectedText(), selected);
    if (list != support::kLinkInterruptList)
        QCOMPARE(checkedEntries(form).size(), 1);
    QCOMPARE(m_session->dialogs.calls.size(), 0);
}

void LinksWindowTest::dragDoesNotFollow()
{
    TMainForm& form = start();
    show("214C");
    QWidget* viewport = topicPane().viewport();
    const QPoint at = pointOn(topicPane(), "INT 2F/AX=1600h");
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseMove(viewport, at + QPoint(40, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at + QPoint(40, 0));
    runQueued();
    QCOMPARE(form.currentTopicId(), QString("214C"));
    QVERIFY(topicPane().hasSelection());
}

void LinksWindowTest::tabAndEnter()
{
    TMainForm& form = start();
    show("214C");
    tavo::TopicPane& p = topicPane();
    p.setFocus();
    QTest::keyClick(&p, Qt::Key_Tab);
    QCOMPARE(p.selectedText(), QString("#01234"));
    QTest::keyClick(&p, Qt::Key_Tab);
    QCOMPARE(p.selectedText(), QString("#P0123"));
    QTest::keyClick(&p, Qt::Key_Tab);
    QTest::keyClick(&p, Qt::Key_Tab);
    QCOMPARE(p.selectedText(), QString("AH=31h"));
    QTest::keyClick(&p, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(p.selectedText(), QString("AH=00h"));
    QTest::keyClick(&p, Qt::Key_Return);
    QTRY_COMPARE(form.currentTopicId(), QString("2100"));
}

// Tab onto a link: its text and where it leads become the pane's
// description; leaving the links gives the pane's own back.
void LinksWindowTest::tabTellsTheLinkToAScreenReader()
{
    start();
    show("214C");
    tavo::TopicPane& p = topicPane();
    const QString own = p.accessibleDescription();
    QCOMPARE(own, QString("The text of the shown topic, read-only"));
    p.setFocus();
    QTest::keyClick(&p, Qt::Key_Tab);
    QTest::keyClick(&p, Qt::Key_Tab);
    QCOMPARE(p.selectedText(), QString("#P0123"));
    QVERIFY2(p.accessibleDescription().startsWith("Link #P0123, to ports.lst: P00600064  PORT 0060-0064"),
        qPrintable(p.accessibleDescription()));
    QTest::keyClick(&p, Qt::Key_Down);
    QCOMPARE(p.accessibleDescription(), own);
}

void LinksWindowTest::hoverShowsWhere()
{
    TMainForm& form = start();
    show("214C");
    QWidget* viewport = topicPane().viewport();
    const Qt::CursorShape plain = viewport->cursor().shape();
    QTest::mouseMove(viewport, pointOn(topicPane(), "PORT 0060h-0064h"));
    QTRY_COMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY2(form.statusPanelText(2).startsWith("ports.lst: P00600064  PORT 0060-0064"), qPrintable(form.statusPanelText(2)));
    // Over plain text again.
    QTest::mouseMove(viewport, pointOn(topicPane(), "AH=99h"));
    QTRY_COMPARE(viewport->cursor().shape(), plain);
}

void LinksWindowTest::followingShowsAllCategoriesWhenFiltered()
{
    TMainForm& form = start();
    form.ShowCategory('D');
    show("214C");
    QVERIFY(!gridIdentifiers(form).contains("2F1600"));
    QTest::mouseClick(topicPane().viewport(), Qt::LeftButton, {}, pointOn(topicPane(), "INT 2F/AX=1600h"));
    QTRY_COMPARE(form.currentTopicId(), QString("2F1600"));
    QVERIFY(gridIdentifiers(form).contains("2100") && gridIdentifiers(form).contains("166F07"));
}

void LinksWindowTest::vanishedListIsANote()
{
    TMainForm& form = start();
    show("214C");
    const QPoint at = pointOn(topicPane(), "PORT 0060h-0064h");
    QVERIFY(QFile::remove(m_session->listPath(support::kLinkPortsList)));
    QTest::mouseClick(topicPane().viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY2(form.statusPanelText(2).contains("PORTS.LST is not in the list folder"), qPrintable(form.statusPanelText(2)));
    QCOMPARE(form.currentTopicId(), QString("214C"));
    QCOMPARE(listName(form), QString(support::kLinkInterruptList));
    QCOMPARE(m_session->dialogs.calls.size(), 0);
}

void LinksWindowTest::backAndForward()
{
    TMainForm& form = start();
    tavo::TopicHistory* history = form.topicHistory();
    show("2100");
    show("214C");
    QTest::mouseClick(topicPane().viewport(), Qt::LeftButton, {}, pointOn(topicPane(), "PORT 0060h-0064h"));
    QTRY_COMPARE(form.currentTopicId(), QString("P00600064"));

    // Alt+Left, the tool bar button, the mouse's back button.
    QVERIFY(history->backButton()->isEnabled());
    // The busy window of the opening took the activation, as a window manager would hand it back.
    reactivate(form);
    QTest::keyClick(&form, Qt::Key_Left, Qt::AltModifier);
    QTRY_COMPARE(form.currentTopicId(), QString("214C"));
    QCOMPARE(listName(form), QString(support::kLinkInterruptList));
    QTest::mouseClick(history->backButton(), Qt::LeftButton);
    QTRY_COMPARE(form.currentTopicId(), QString("2100"));
    reactivate(form);
    QTest::keyClick(&form, Qt::Key_Right, Qt::AltModifier);
    QTRY_COMPARE(form.currentTopicId(), QString("214C"));
    QTest::mouseClick(topicPane().viewport(), Qt::ForwardButton, {}, QPoint(5, 5));
    QTRY_COMPARE(form.currentTopicId(), QString("P00600064"));
    QVERIFY(!history->forwardButton()->isEnabled());
    QTest::mouseClick(grid(form)->viewport(), Qt::BackButton, {}, QPoint(5, 5));
    QTRY_COMPARE(form.currentTopicId(), QString("214C"));

    // The drop-down lists the entries nearest first; choosing one goes there.
    QMenu* menu = history->backButton()->menu();
    emit menu->aboutToShow();
    QStringList labels;
    for (QAction* a : menu->actions())
        labels << a->text();
    QCOMPARE(labels.size(), 2);
    QVERIFY2(labels[0].startsWith("INTERRUP.LST: 2100"), qPrintable(labels[0]));
    QVERIFY2(labels[1].startsWith("INTERRUP.LST: [List Info]"), qPrintable(labels[1]));
    menu->actions().at(1)->trigger();
    QTRY_COMPARE(form.currentTopicId(), QString("[List Info]"));

    // A new topic after going back drops what lay ahead.
    show("2131");
    QVERIFY(!history->forwardButton()->isEnabled());
    QCOMPARE(int(history->history().entries().size()), 2);
    QCOMPARE(m_session->dialogs.calls.size(), 0);
}

// The mouse's back and forward buttons over any control of the window: those
// that take every press themselves (the grid, the search pane's hits) and
// those made after the history (the search pane) too.
void LinksWindowTest::mouseButtonsOverAnyControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("the grid") << "TopicsStringGrid";
    QTest::newRow("the topic pane") << "CurrentTopic";
    QTest::newRow("the tool bar") << "PanelToolBar";
    QTest::newRow("the category label") << "CategoryLabel";
    QTest::newRow("the status bar") << "StatusPanel1";
    QTest::newRow("the menu bar") << "MainMenuBar";
    QTest::newRow("the search pane's field") << "SearchAllText";
    QTest::newRow("the search pane's hits") << "SearchAllResults";
}

void LinksWindowTest::mouseButtonsOverAnyControl()
{
    QFETCH(QString, control);
    TMainForm& form = start();
    show("2100");
    show("214C");
    QTest::keySequence(form.focusWidget() ? form.focusWidget() : &form, QKeySequence("Ctrl+Shift+F"));
    QTRY_VERIFY(form.searchAll()->dock()->isVisible());
    QWidget* target = control == "MainMenuBar" ? form.menuBar() : form.findChild<QWidget*>(control);
    QVERIFY2(target && target->isVisible(), qPrintable(control));
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
        target = area->viewport();

    QTest::mouseClick(target, Qt::BackButton, {}, QPoint(5, 5));
    QTRY_COMPARE(form.currentTopicId(), QString("2100"));
    QTest::mouseClick(target, Qt::ForwardButton, {}, QPoint(5, 5));
    QTRY_COMPARE(form.currentTopicId(), QString("214C"));
    QCOMPARE(m_session->dialogs.calls.size(), 0);
}

// Back and Forward show a topic with the links it was drawn with, resolved
// once; showing it anew resolves them again.
void LinksWindowTest::historyKeepsLinks()
{
    TMainForm& form = start();
    const auto targets = [&form] {
        QStringList shown;
        for (const auto& link : form.topicLinks()->links())
            shown << QString::fromStdString(link.target);
        return shown;
    };
    show("214C");
    QVERIFY(targets().contains("PORT 0060h-0064h"));
    const QStringList drawn = targets();
    show("2100");
    QVERIFY(QFile::remove(m_session->listPath(support::kLinkPortsList)));
    form.topicHistory()->goBack();
    QTRY_COMPARE(form.currentTopicId(), QString("214C"));
    QCOMPARE(targets(), drawn);
    show("2100");
    show("214C");
    QVERIFY(!targets().contains("PORT 0060h-0064h"));
}

void LinksWindowTest::historyKeepsScroll()
{
    TMainForm& form = start();
    // A long topic of its own, to scroll in.
    QByteArrayList lines { "INT 55 - LONG TOPIC" };
    for (int i = 0; i < 300; ++i)
        lines << "\tline " + QByteArray::number(i);
    lines << "SeeAlso: INT 21/AH=4Ch";
    writeFile(m_session->listPath("LONG.LST"), support::joinLines({ "Long" }) + support::linkTopic('L', "55", lines));
    const tavo::ListOpening opened = form.OpenList(m_session->listPath("LONG.LST"));
    QVERIFY(tavo::listIsOpened(opened));
    show("55");
    QScrollBar* bar = topicPane().verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 100);
    // Scrolled to the end, where the link is in sight.
    const int scrolled = bar->maximum();
    bar->setValue(scrolled);
    QTest::mouseClick(topicPane().viewport(), Qt::LeftButton, {}, pointOn(topicPane(), "INT 21/AH=4Ch"));
    QTRY_COMPARE(form.currentTopicId(), QString("214C"));
    QCOMPARE(bar->value(), 0);
    form.topicHistory()->goBack();
    QCOMPARE(form.currentTopicId(), QString("55"));
    QCOMPARE(bar->value(), scrolled);
}

void LinksWindowTest::changedListIsPassedOver()
{
    TMainForm& form = start();
    show("2100");
    QTest::mouseClick(topicPane().viewport(), Qt::LeftButton, {}, pointOn(topicPane(), "AH=4Ch"));
    QTRY_COMPARE(form.currentTopicId(), QString("214C"));
    QTest::mouseClick(topicPane().viewport(), Qt::LeftButton, {}, pointOn(topicPane(), "PORT 0060h-0064h"));
    QTRY_COMPARE(form.currentTopicId(), QString("P00600064"));
    // The interrupt list changes behind the viewer's back: its entries lead nowhere.
    const QString interrupts = m_session->listPath(support::kLinkInterruptList);
    writeFile(interrupts, readFile(interrupts) + "appended\r\n");
    setMtime(interrupts, mtimeOf(interrupts) + 10);
    QVERIFY(!form.topicHistory()->go(-1));
    QVERIFY2(form.statusPanelText(2).startsWith("Passed over"), qPrintable(form.statusPanelText(2)));
    QCOMPARE(form.currentTopicId(), QString("P00600064"));
    QVERIFY(!form.topicHistory()->backButton()->isEnabled());
    QCOMPARE(m_session->dialogs.calls.size(), 0);
}

// The entry passed over lies between two that are shown: the note stays
// after the topic Back came to is shown.
void LinksWindowTest::passedOverIsNotedWhereTheMoveEnds()
{
    TMainForm& form = start();
    writeFile(m_session->listPath("OWN.LST"),
        support::joinLines({ "Own" }) + support::linkTopic('L', "55", { "INT 55 - OWN TOPIC", "SeeAlso: INT 21/AH=4Ch" }));
    QVERIFY(tavo::listIsOpened(form.OpenList(m_session->listPath("OWN.LST"))));
    show("55");
    QTest::mouseClick(topicPane().viewport(), Qt::LeftButton, {}, pointOn(topicPane(), "INT 21/AH=4Ch"));
    QTRY_COMPARE(form.currentTopicId(), QString("214C"));
    QTest::mouseClick(topicPane().viewport(), Qt::LeftButton, {}, pointOn(topicPane(), "PORT 0060h-0064h"));
    QTRY_COMPARE(form.currentTopicId(), QString("P00600064"));
    const QString interrupts = m_session->listPath(support::kLinkInterruptList);
    writeFile(interrupts, readFile(interrupts) + "appended\r\n");
    setMtime(interrupts, mtimeOf(interrupts) + 10);
    QVERIFY(form.topicHistory()->go(-1));
    QCOMPARE(form.currentTopicId(), QString("55"));
    reactivate(form);
    QTest::qWait(20); // the hint of a topic shown is put back once idle
    QVERIFY2(form.statusPanelText(2).startsWith("Passed over INTERRUP.LST: 214C"), qPrintable(form.statusPanelText(2)));
    QCOMPARE(m_session->dialogs.calls.size(), 0);
}

// A table whose anchor ends its head line has its caption on the line
// above: a link shows that too, and Back and Forward bring the anchor back selected.
void LinksWindowTest::tableCaptionAndSelectionStay()
{
    TMainForm& form = start();
    QByteArrayList lines { "INT 21 - DOS 1+ - CREATE PSP" };
    for (int i = 0; i < 200; ++i)
        lines << "\tline " + QByteArray::number(i);
    lines << "Format of Program Segment Prefix (PSP):"
          << "Offset\tSize\tDescription\t(Table 01378)"
          << " 00h  2 BYTEs\tINT 20";
    for (int i = 0; i < 100; ++i)
        lines << "\tmore " + QByteArray::number(i);
    writeFile(m_session->listPath("PSP.LST"),
        support::joinLines({ "PSP" }) + support::linkTopic('D', "2126", lines)
            + support::linkTopic('D', "2100", { "INT 21 - DOS 1+ - TERMINATE", "Notes: the PSP is #01378" }));
    QVERIFY(tavo::listIsOpened(form.OpenList(m_session->listPath("PSP.LST"))));
    show("2100");
    QTest::mouseClick(topicPane().viewport(), Qt::LeftButton, {}, pointOn(topicPane(), "#01378"));
    QTRY_COMPARE(form.currentTopicId(), QString("2126"));
    const auto topLine = [&] { return topicPane().pieceText(topicPane().pieceOf(topicPane().positionAt(QPoint(2, 2)))); };
    QCOMPARE(topLine(), QString("Format of Program Segment Prefix (PSP):"));
    QCOMPARE(topicPane().selectedText(), QString("(Table 01378)"));
    form.topicHistory()->goBack();
    QCOMPARE(form.currentTopicId(), QString("2100"));
    QCOMPARE(topicPane().selectedText(), QString());
    form.topicHistory()->goForward();
    QCOMPARE(form.currentTopicId(), QString("2126"));
    QCOMPARE(topicPane().selectedText(), QString("(Table 01378)"));
    QCOMPARE(topLine(), QString("Format of Program Segment Prefix (PSP):"));
}

void LinksWindowTest::goTo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id"); // "" when it leads nowhere
    // clang-format off
    QTest::newRow("int/ah") << "21/4C" << "214C";
    QTest::newRow("int/ax") << "2F/1600" << "2F1600";
    QTest::newRow("full form") << "INT 10/AH=12h" << "1012  BL10";
    QTest::newRow("other list") << "MEM 0040h:0017h" << "M00400017";
    QTest::newRow("table") << "#00602" << "166F07";
    QTest::newRow("the shown topic's interrupt") << "AH=31h" << "2131";
    QTest::newRow("no such topic") << "INT 77/AH=01h" << "";
    QTest::newRow("not a target") << "hello" << "";
    // clang-format on
}

void LinksWindowTest::goTo()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    TMainForm& form = start();
    show("2100");
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    tavo::GoToForm* box = form.goToActions()->form();
    QTRY_VERIFY(box->isVisible());
    QTest::keyClicks(box->GoToEdit, text);
    QTest::keyClick(box->GoToEdit, Qt::Key_Return);
    if (id.isEmpty()) {
        QVERIFY(box->isVisible());
        QVERIFY(!box->GoToMessage->text().isEmpty());
        QCOMPARE(box->GoToEdit->selectedText(), text);
        QCOMPARE(form.currentTopicId(), QString("2100"));
        box->reject();
    } else {
        QTRY_VERIFY(!box->isVisible());
        QCOMPARE(form.currentTopicId(), id);
        QVERIFY(form.topicHistory()->backButton()->isEnabled());
    }
    QCOMPARE(m_session->dialogs.calls.size(), 0);
}

// The targets jumped to, newest first and each once; one that led nowhere
// is not kept. An entry picked from the drop-down jumps again.
void LinksWindowTest::goToKeepsAHistory()
{
    TMainForm& form = start();
    show("2100");
    tavo::GoToForm* box = form.goToActions()->form();
    const auto goTo = [&](const QString& text) {
        QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(box->isVisible());
        // The last text stands selected: typing replaces it.
        QCOMPARE(box->GoToEdit->selectedText(), box->GoToEdit->text());
        QTest::keyClicks(box->GoToEdit, text);
        QTest::keyClick(box->GoToEdit, Qt::Key_Return);
    };
    goTo("21/4C");
    QTRY_VERIFY(!box->isVisible());
    goTo("#00602");
    QTRY_VERIFY(!box->isVisible());
    goTo("hello");
    QVERIFY(box->isVisible());
    box->reject();
    goTo("21/4C");
    QTRY_VERIFY(!box->isVisible());
    QCOMPARE(box->history(), QStringList({ "21/4C", "#00602" }));
    QCOMPARE(form.currentTopicId(), QString("214C"));

    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->GoToEdit->text(), QString("21/4C"));
    QTest::keyClick(box->GoToEdit, Qt::Key_Down);
    QCOMPARE(box->GoToEdit->text(), QString("#00602"));
    QTest::keyClick(box->GoToEdit, Qt::Key_Return);
    QTRY_VERIFY(!box->isVisible());
    QCOMPARE(form.currentTopicId(), QString("166F07"));
    QCOMPARE(box->history(), QStringList({ "#00602", "21/4C" }));
    QCOMPARE(m_session->dialogs.calls.size(), 0);
}

// Another file moved over the open list: a table leads where the shown
// list has it, and the status bar says that the file on disk is another.
void LinksWindowTest::goToInAReplacedList()
{
    TMainForm& form = start();
    show("2100");
    const QString interrupts = m_session->listPath(support::kLinkInterruptList);
    const QString other = m_session->listPath("NEW.TXT");
    writeFile(other, support::joinLines({ "(Table 00602)", support::separator('B', "2100"), "INT 21 - ELSEWHERE" }));
    QVERIFY(::rename(support::toPath(other).c_str(), support::toPath(interrupts).c_str()) == 0);
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    tavo::GoToForm* box = form.goToActions()->form();
    QTRY_VERIFY(box->isVisible());
    QTest::keyClicks(box->GoToEdit, "#00602");
    QTest::keyClick(box->GoToEdit, Qt::Key_Return);
    QTRY_VERIFY(!box->isVisible());
    QCOMPARE(form.currentTopicId(), QString("166F07"));
    QCOMPARE(form.statusPanelText(2),
        QString(
            "\"INTERRUP.LST\" changed on disk since it was opened; shown as it was opened. Open it again to see the change."));
    QCOMPARE(m_session->dialogs.calls.size(), 0);
}

void LinksWindowTest::showTopicAtFailures()
{
    TMainForm& form = start();
    show("214C");
    // A folder, a FIFO and no file at all: a note each, never a box.
    QVERIFY(QDir().mkdir(m_session->listPath("DIR.LST")));
    QCOMPARE(::mkfifo(support::toPath(m_session->listPath("FIFO.LST")).c_str(), 0644), 0);
    for (const char* name : { "DIR.LST", "FIFO.LST", "NONE.LST" }) {
        QVERIFY(!form.showTopicAt(support::toPath(m_session->listPath(name)), 0));
        QVERIFY2(form.statusPanelText(2).contains(name), qPrintable(form.statusPanelText(2)));
        QCOMPARE(form.currentTopicId(), QString("214C"));
    }
    // No topic at that offset.
    QVERIFY(!form.showTopicAt(form.catalogue().listPath(), 3));
    QCOMPARE(form.currentTopicId(), QString("214C"));
    QCOMPARE(m_session->dialogs.calls.size(), 0);
}

// A list that passes for one until it is opened: what the List menu says in
// a box is a note when a link leads there, and the open list stays.
enum class Damage { HugeList, UnreadableIndex, UncreatableIndex };

void LinksWindowTest::damagedListIsANote_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("opens"); // the list opens all the same
    QTest::newRow("a list over 2 GiB") << Damage::HugeList << false;
    QTest::newRow("an index that cannot be read") << Damage::UnreadableIndex << false;
    QTest::newRow("an index that cannot be created") << Damage::UncreatableIndex << true;
}

void LinksWindowTest::damagedListIsANote()
{
    QFETCH(Damage, damage);
    QFETCH(bool, opens);
    const QString ports = m_session->listPath(support::kLinkPortsList);
    const QString portsIndex = m_session->listPath("ports.tavov");
    const qint64 offset = support::linkPortsList().indexOf("PORT 0060-0064 - KEYBOARD CONTROLLER");
    QVERIFY(offset > 0);
    TMainForm& form = start();
    std::optional<support::ModeBitsApply> modeBits;
    switch (damage) {
    case Damage::HugeList: {
        // Sparse: the list's text, then nothing up to 2 GiB.
        QFile file(ports);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(qint64(0x80000000)));
        break;
    }
    case Damage::UnreadableIndex:
        // An index of the list's time that cannot be read: the opening ends there.
        QVERIFY(listIsOpened(form.OpenList(ports)));
        QVERIFY(listIsOpened(form.OpenList(m_session->listPath(support::kLinkInterruptList))));
        // The index is written off the window's thread.
        form.session().waitForIndexWrites();
        QVERIFY(QFileInfo::exists(portsIndex));
        QVERIFY(QFile::setPermissions(portsIndex, {}));
        modeBits.emplace();
        if (QFile(portsIndex).open(QIODevice::ReadOnly))
            QSKIP("the mode bits of a file do not hold here");
        break;
    case Damage::UncreatableIndex:
        m_session->blockCacheFolder();
        QVERIFY(QDir().mkdir(portsIndex));
        break;
    }
    show("214C");
    const QString shownBefore = topicPane().shownText();
    const QStringList checkedBefore = checkedEntries(form);
    m_session->dialogs.clear();

    QVERIFY2(form.showTopicAt(support::toPath(ports), std::int32_t(offset)) == opens, qPrintable(form.statusPanelText(2)));
    QCOMPARE(m_session->dialogs.calls.size(), 0);
    const QString note = form.statusPanelText(2);
    QVERIFY(!note.isEmpty());
    if (opens) {
        QCOMPARE(listName(form), QString(support::kLinkPortsList));
        QCOMPARE(form.currentTopicId(), QString("P00600064"));
        QCOMPARE(note, QString("Unable to create indexfile !"));
    } else {
        QCOMPARE(listName(form), QString(support::kLinkInterruptList));
        QCOMPARE(form.currentTopicId(), QString("214C"));
        QCOMPARE(topicPane().shownText(), shownBefore);
        QCOMPARE(checkedEntries(form), checkedBefore);
    }

    // The List menu's way says the same in a box.
    if (!opens) {
        form.OpenList(ports);
        QCOMPARE(m_session->dialogs.calls.size(), 1);
        QCOMPARE(m_session->dialogs.calls[0].text, note);
    }
}

QTEST_MAIN(LinksWindowTest)
#include "links_window_test.moc"
