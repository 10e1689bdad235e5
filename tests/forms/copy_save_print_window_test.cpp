// Copying, saving and printing the shown topic through the real main window:
// the File menu, the topic pane's popup, the tool bar and the shortcuts.

#include "support/main_window_fixture.h"

#include "platform/atomic_file_writer.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cerrno>
#include <sys/stat.h>

#include <string>

using namespace forms;

namespace {

// Opens a list in the real main window, shows a topic by clicking its row, gives a copy, save or
// print command, and checks the clipboard, the file or the PDF that results. Each row gets its own
// Session, which holds the window, the list folder and the scripted dialogs. openList must come
// before showTopic, and the dialog record is cleared between set-up and command so that it holds
// the command's dialogs alone. kTopic1000 is the pane's exact text for row 2 of the sample list,
// and character offsets in the tests count into it.
const QString kTopic1000 = "INT 10 - VIDEO - SET MODE\n\tAH = 00h\nReturn: nothing\nDesc: sets the mode\n"
                           "Note two: words here\n:colon first\n";

// What the menu shows: captions of the visible items, "-" for a separator.
QStringList visibleItems(QMenu& menu)
{
    // Hidden actions are skipped but disabled ones are kept, so a test can tell an absent entry
    // from one that is merely greyed.
    QStringList items;
    for (QAction* action : menu.actions()) {
        if (action->isVisible())
            items << (action->isSeparator() ? QString("-") : action->text());
    }
    return items;
}

// Opens the menu as a click on it does, reads it and closes it again.
QStringList openedMenu(QMenu& menu)
{
    // popup announces the menu before it appears, which gives the window its chance to update the
    // entries, and it returns without waiting for a choice as exec would.
    menu.popup(QPoint(10, 10));
    const QStringList items = visibleItems(menu);
    menu.hide();
    return items;
}

QPair<int, int> selectionOf(const tavo::TopicPane& pane)
{
    return { pane.selectionAnchor(), pane.caretPosition() };
}

void select(tavo::TopicPane& pane, int anchor, int position)
{
    pane.selectCharacters(anchor, position);
}

// Reads a PDF back through the external pdftotext, whose last argument "-" sends the text to
// standard output.
QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start("pdftotext", { "-layout", pdf, "-" });
    // A missing tool or a timeout makes waitForFinished return false. The marker text then fails
    // the caller's contains check and shows up in its message.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "<pdftotext failed>";
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Turns the printer into a PDF writer, so that the print tests need no device.
void printToPdf(QPrinter& printer, const QString& pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
}

} // namespace

class CopySavePrintWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileMenu_data();
    void fileMenu();
    void fileMenuItems();
    void shortcuts_data();
    void shortcuts();
    void toolBarButtons();
    void copy_data();
    void copy();
    void popupShowsCopySelectionWithASelection();
    void offeredName_data();
    void offeredName();
    void savedBytes_data();
    void savedBytes();
    void savingOverTheOpenListIsRefused();
    void unwritableFile_data();
    void unwritableFile();
    void printToPdfAndReadBack();
    void secondPrint_data();
    void secondPrint();
    void printWithoutAPrinterIsSilent();

private:
    // Text given as ini is appended to the [Config] section, so it must consist of plain key
    // lines, each with its line end.
    TMainForm& openList(const QByteArray& list, const QByteArray& ini = "");
    QMenu& fileMenuWidget() { return *control<QMenu>(s->form(), "FileMenu"); }
    QAction& item(const char* name) { return *control<QAction>(s->form(), name); }
    // Shows the topic of `row` as a click does and gives the pane the focus.
    void showTopic(int row);

    // Owns the window. References returned by openList and item are valid until cleanup resets it.
    std::unique_ptr<Session> s;
    QString listPath;
    // One fixed modification time for the list and for an index written beside it, so the index
    // counts as current.
    static constexpr time_t kListTime = 1700000000;
};

void CopySavePrintWindowTest::initTestCase()
{
    QApplication::setApplicationName("TAVO Viewer");
}

void CopySavePrintWindowTest::init()
{
    // listPath lies in the new session's folder, so it has to be worked out again each time.
    s = std::make_unique<Session>();
    listPath = s->listPath("TESTLIST.LST");
}

void CopySavePrintWindowTest::cleanup()
{
    s.reset();
}

TMainForm& CopySavePrintWindowTest::openList(const QByteArray& list, const QByteArray& ini)
{
    s->writeIni("[Config]\naskexit=0\n" + ini);
    writeFile(listPath, list);
    setMtime(listPath, kListTime);
    TMainForm& form = s->start();
    form.OpenList(listPath);
    form.session().waitForIndexWrites(); // the index is written off the window's thread
    s->reactivate();
    s->dialogs.clear();
    return form;
}

void CopySavePrintWindowTest::showTopic(int row)
{
    clickRow(s->form(), row);
    // A failure here returns from this helper alone; the test goes on after recording it.
    QVERIFY(s->form().topicIsShown());
}

void CopySavePrintWindowTest::fileMenu_data()
{
    // A clickedRow of -1 means no click, which leaves a topic shown just when the first one is
    // loaded with the list.
    QTest::addColumn<bool>("autoLoad");
    QTest::addColumn<int>("clickedRow");
    QTest::addColumn<QStringList>("items");

    // Opening lists heads the menu whatever is shown.
    const QStringList opening { "&Open list...", "&Recent lists", "-" };
    const QStringList all = opening + QStringList { "&Copy topic", "&Save topic...", "&Print topic...", "-", "E&xit" };
    // With no topic, the three commands and the separator after them are hidden together;
    // otherwise two separators would meet above Exit.
    QTest::newRow("just opened, nothing shown") << false << -1 << opening + QStringList { "E&xit" };
    QTest::newRow("first topic loaded with the list") << true << -1 << all;
    QTest::newRow("topic clicked") << false << 2 << all;
}

void CopySavePrintWindowTest::fileMenu()
{
    QFETCH(bool, autoLoad);
    QFETCH(int, clickedRow);
    QFETCH(QStringList, items);

    TMainForm& form = openList(sampleList(), autoLoad ? "" : "autofirsttopicload=0\n");
    if (clickedRow >= 0)
        clickRow(form, clickedRow);
    QCOMPARE(openedMenu(fileMenuWidget()), items);
    // The expected entries also decide the expected state: where the commands are listed they must
    // be enabled, and where they are hidden they must be disabled too.
    const bool shown = items.contains("&Copy topic");
    for (const char* name : { "FileCopy", "FileSave", "FilePrint" })
        QCOMPARE(item(name).isEnabled(), shown);
}

void CopySavePrintWindowTest::fileMenuItems()
{
    // Before any list: opening lists, and Exit.
    s->writeIni("[Config]\naskexit=0\n");
    TMainForm& form = s->start();
    const QStringList opening { "&Open list...", "&Recent lists", "-", "E&xit" };
    QCOMPARE(visibleItems(fileMenuWidget()), opening);
    QCOMPARE(openedMenu(fileMenuWidget()), opening);

    const struct {
        const char* name;
        const char* hint;
        QKeySequence shortcut;
    } expected[] = {
        { "FileCopy", "Copy the current topic to the clipboard", QKeySequence("Ctrl+Shift+C") },
        { "FileSave", "Save the current topic to a file", QKeySequence("Ctrl+S") },
        { "FilePrint", "Print the current topic", QKeySequence("Ctrl+P") },
    };
    for (const auto& e : expected) {
        QCOMPARE(item(e.name).statusTip(), QString(e.hint));
        QCOMPARE(item(e.name).shortcut(), e.shortcut);
    }
    QCOMPARE(fileMenuWidget().actions().indexOf(&item("FileMenuSeparator1")), 6);
    QCOMPARE(fileMenuWidget().actions().indexOf(form.FileExit), 7);

    QMenu* popup = control<QMenu>(form, "CurrentTopicPopupMenu");
    QVERIFY(popup);
    QStringList captions;
    for (QAction* action : popup->actions())
        captions << action->text() + '|' + action->shortcut().toString();
    // Then the glossary's look-up, offered only where there is a glossary.
    QCOMPARE(captions,
        QStringList({ "Copy s&election|Ctrl+C", "&Copy topic|Ctrl+Shift+C", "&Save topic to file...|Ctrl+S", "|",
            "Look up in glossary|" }));
}

// The dialog that appears is the evidence that a shortcut worked. No answers are scripted, so
// nothing has to be written or printed.
void CopySavePrintWindowTest::shortcuts_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("paneFocused");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QStringList>("dialogs");

    const QKeySequence save("Ctrl+S"), print("Ctrl+P");
    const QString saveDialog = "SaveFile|Save topic|Textfiles (*.txt)|*.txt|All files (*.*)|*.*";
    QTest::newRow("no topic: Ctrl+S does nothing") << false << false << save << QStringList();
    QTest::newRow("no topic: Ctrl+P does nothing") << false << false << print << QStringList();
    QTest::newRow("grid: Ctrl+S saves") << true << false << save << QStringList { saveDialog };
    QTest::newRow("grid: Ctrl+P prints") << true << false << print << QStringList { "Print||" };
    QTest::newRow("pane: Ctrl+S saves") << true << true << save << QStringList { saveDialog };
    QTest::newRow("pane: Ctrl+P prints") << true << true << print << QStringList { "Print||" };
}

void CopySavePrintWindowTest::shortcuts()
{
    QFETCH(bool, shown);
    QFETCH(bool, paneFocused);
    QFETCH(QKeySequence, key);
    QFETCH(QStringList, dialogs);

    TMainForm& form = openList(sampleList(), "autofirsttopicload=0\n");
    if (shown)
        clickRow(form, 2);
    // The cast gives both branches a common type; the pane and the grid are different widget
    // classes.
    QWidget* focus = paneFocused ? static_cast<QWidget*>(pane(form)) : grid(form);
    focus->setFocus();
    // Focus can arrive through the event loop, so the test waits for it rather than checking once.
    QTRY_VERIFY(focus->hasFocus());
    s->dialogs.clear();

    QTest::keySequence(focus, key);
    QCOMPARE(s->dialogs.shown(), dialogs);
    // A shortcut must neither hide the shown topic nor bring one up where there was none.
    QCOMPARE(form.topicIsShown(), shown);
}

void CopySavePrintWindowTest::toolBarButtons()
{
    TMainForm& form = openList(sampleList(), "autofirsttopicload=0\n");
    for (const char* name : { "SaveSpeedButton", "CopySpeedButton", "PrintSpeedButton" })
        QVERIFY2(!control<QToolButton>(form, name)->isEnabled(), name);

    showTopic(2);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(control<QToolButton>(form, "CopySpeedButton"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), kTopic1000);
    QTest::mouseClick(control<QToolButton>(form, "SaveSpeedButton"), Qt::LeftButton);
    QTest::mouseClick(control<QToolButton>(form, "PrintSpeedButton"), Qt::LeftButton);
    QCOMPARE(s->dialogs.shown(), QStringList({ "SaveFile|Save topic|Textfiles (*.txt)|*.txt|All files (*.*)|*.*", "Print||" }));
}

// The File menu and the popup's Copy topic take the whole topic whatever is selected. The tool bar
// button takes the selection if there is one and the whole topic otherwise.
void CopySavePrintWindowTest::copy_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("copied");

    // Characters 9 to 14 of the topic are "VIDEO".
    QTest::newRow("File menu, selection") << "FileCopy" << 9 << 14 << kTopic1000;
    QTest::newRow("File menu, caret only") << "FileCopy" << 30 << 30 << kTopic1000;
    QTest::newRow("popup Copy topic, selection") << "Copytopic" << 14 << 9 << kTopic1000;
    QTest::newRow("popup Copy selection") << "Copyselection" << 9 << 14 << "VIDEO";
    QTest::newRow("Copy button, selection") << "CopySpeedButton" << 14 << 9 << "VIDEO";
    QTest::newRow("Copy button, caret only") << "CopySpeedButton" << 30 << 30 << kTopic1000;
    QTest::newRow("Ctrl+C in the pane, selection") << "Ctrl+C" << 9 << 14 << "VIDEO";
    // Offset 17 is the S of SET and 29 lies just after AH. The line end at 25 must reach the
    // clipboard as an ordinary newline, and the tab at 26 must survive.
    QTest::newRow("selection over a line end") << "Ctrl+C" << 17 << 29 << "SET MODE\n\tAH";
}

void CopySavePrintWindowTest::copy()
{
    QFETCH(QString, command);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, copied);

    TMainForm& form = openList(sampleList());
    showTopic(2);
    tavo::TopicPane& topic = *pane(form);
    topic.setFocus();
    QTRY_VERIFY(topic.hasFocus());
    select(topic, anchor, position);
    QGuiApplication::clipboard()->setText("before");

    if (command == "FileCopy") {
        openedMenu(fileMenuWidget());
        item("FileCopy").trigger();
    } else if (command == "CopySpeedButton") {
        QTest::mouseClick(control<QToolButton>(form, "CopySpeedButton"), Qt::LeftButton);
    } else if (command == "Ctrl+C") {
        QTest::keySequence(&topic, QKeySequence("Ctrl+C"));
    } else {
        item(qPrintable(command)).trigger();
    }

    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(selectionOf(topic), qMakePair(anchor, position));
    QCOMPARE(topic.shownText(), kTopic1000);
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void CopySavePrintWindowTest::popupShowsCopySelectionWithASelection()
{
    TMainForm& form = openList(sampleList());
    showTopic(2);
    tavo::TopicPane& topic = *pane(form);
    auto* popup = control<QMenu>(form, "CurrentTopicPopupMenu");

    for (const bool selected : { true, false, true }) {
        select(topic, selected ? 9 : 3, 14);
        if (!selected)
            select(topic, 3, 3);
        QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(20, 20), topic.viewport()->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(topic.viewport(), &press);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(visibleItems(*popup).first(), selected ? QString("Copy s&election") : QString("&Copy topic"));
        QCOMPARE(visibleItems(*popup).size(), selected ? 3 : 2);
        popup->hide();
    }
}

void CopySavePrintWindowTest::offeredName_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("index"); // written current beside the list, when given
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("offered");

    const QByteArray list = joinLines({ separator('B', "0A11"), "INT 0A - ONE", separator('B', "0A/11"), "INT 0A - TWO" });
    // clang-format off
    QTest::newRow("identifier") << list << QByteArray() << 1 << "0A11.txt";
    QTest::newRow("identifier with a slash") << list << QByteArray() << 2 << "0A_11.txt";
    QTest::newRow("list info") << list << QByteArray() << 0 << "[List Info].txt";
    QTest::newRow("empty identifier at offset 0")
        << list << QByteArray(indexLine("", 'B', 0, 20, "INT 0A - ONE") + indexLine("0A11", 'B', 42, 70, "INT 0A - ONE"))
        << 0 << "0.txt";
    // clang-format on
}

void CopySavePrintWindowTest::offeredName()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, index);
    QFETCH(int, row);
    QFETCH(QString, offered);

    // Has to be in place before the list is opened. Its time equals the one openList gives the
    // list, which makes it current.
    if (!index.isEmpty()) {
        const QString indexPath = s->listPath("TESTLIST.tavov");
        writeFile(indexPath, index);
        QVERIFY(setMtime(indexPath, kListTime));
    }
    TMainForm& form = openList(list, "autofirsttopicload=0\n");
    clickRow(form, row);
    QVERIFY(form.topicIsShown());
    s->dialogs.saveFileAnswers = QStringList { QString() }; // cancelled
    openedMenu(fileMenuWidget());
    item("FileSave").trigger();
    QCOMPARE(s->dialogs.offeredFileNames, QStringList { offered });

    // The name is offered anew each time, whatever was chosen before.
    const QString chosen = s->listPath("chosen.txt");
    // One answer serves two saves: the first writes the chosen file, the second is cancelled. Both
    // must offer the original name again.
    s->dialogs.saveFileAnswers = QStringList { chosen };
    item("FileSave").trigger();
    item("FileSave").trigger();
    QCOMPARE(s->dialogs.offeredFileNames, QStringList({ offered, offered, offered }));
    QVERIFY(QFile::exists(chosen));
}

// The file name has no say in the content, and an extension is not added where none was typed.
void CopySavePrintWindowTest::savedBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");

    QTest::newRow("text file") << "topic.txt" << false;
    QTest::newRow("rtf name, still plain text") << "topic.rtf" << false;
    QTest::newRow("no extension, used as typed") << "topic" << false;
    QTest::newRow("replaces an existing file") << "topic.txt" << true;
}

void CopySavePrintWindowTest::savedBytes()
{
    QFETCH(QString, name);
    QFETCH(bool, existing);

    // Formatted text, a tab and Windows-1252 bytes: the file holds the list's own bytes.
    const QByteArray list = joinLines({ "Header", separator('B', "1000"), "INT 10 - VIDEO - SET MODE", "\tAH = 00h",
        "Return: caf\xe9 \xa0 \x80 \x9f", "Desc: last line", separator('D', "2100"), "INT 21 - DOS" });
    TMainForm& form = openList(list);
    showTopic(1);
    tavo::TopicPane& topic = *pane(form);
    topic.setFocus();
    QTRY_VERIFY(topic.hasFocus());
    select(topic, 3, 12);
    const QStringList masks = formatMasks(topic);

    const QString path = s->listPath(name);
    if (existing)
        writeFile(path, QByteArray(4096, 'x'));
    s->dialogs.saveFileAnswers = QStringList { path };
    // Replacing is asked first.
    s->dialogs.yesNoAnswers = QList<bool> { true };
    QTest::keySequence(&topic, QKeySequence("Ctrl+S"));

    const tavo::TopicStore& topics = form.catalogue().topics();
    const QByteArray expected = list.mid(topics.offset(1), topics.length(1));
    QVERIFY(expected.startsWith("INT 10") && expected.endsWith("last line\r\n"));
    QCOMPARE(readFile(path), expected);
    QCOMPARE(QDir(s->listDir()).entryList(QDir::Files).filter(QRegularExpression("^topic")), QStringList { name });
    QCOMPARE(selectionOf(topic), qMakePair(3, 12));
    QCOMPARE(formatMasks(topic), masks);
    QCOMPARE(s->dialogs.shown().size(), existing ? 2 : 1);
}

// Its first kilobytes hold no separator: the window says which list is open.
void CopySavePrintWindowTest::savingOverTheOpenListIsRefused()
{
    QByteArray list;
    for (int i = 0; i < 1000; ++i)
        list += "A long header line, nothing of a separator\r\n";
    list += joinLines({ separator('B', "1000"), "INT 10 - VIDEO - SET MODE", "\tAH = 00h" });
    TMainForm& form = openList(list);
    showTopic(1);
    QCOMPARE(form.currentTopicId(), QString("1000"));
    s->dialogs.saveFileAnswers = QStringList { listPath };
    s->dialogs.yesNoAnswers = QList<bool> { true };
    openedMenu(fileMenuWidget());
    item("FileSave").trigger();
    QCOMPARE(s->dialogs.calls.size(), 2);
    QCOMPARE(s->dialogs.calls.last().kind, ScriptedDialogs::Kind::Error);
    QVERIFY2(s->dialogs.calls.last().text.contains("is a list file"), qPrintable(s->dialogs.calls.last().text));
    QCOMPARE(readFile(listPath), list);
}

void CopySavePrintWindowTest::unwritableFile_data()
{
    QTest::addColumn<QString>("target"); // in the list folder

    QTest::newRow("folder that does not exist") << "missing/topic.txt";
    QTest::newRow("a folder by that name") << "folder";
    QTest::newRow("a FIFO") << "fifo.txt";
    QTest::newRow("an earlier file whose commit fails") << "old.txt";
}

void CopySavePrintWindowTest::unwritableFile()
{
    QFETCH(QString, target);

    TMainForm& form = openList(sampleList());
    QVERIFY(QDir(s->listDir()).mkdir("folder"));
    QCOMPARE(::mkfifo(QFile::encodeName(s->listPath("fifo.txt")).constData(), 0644), 0);
    writeFile(s->listPath("old.txt"), "the earlier file\r\n");
    tavo::AtomicFileWriter::setCommitFault([](const std::string&) { return EIO; });
    auto noFault = qScopeGuard([] { tavo::AtomicFileWriter::setCommitFault({}); });
    showTopic(2);
    tavo::TopicPane& topic = *pane(form);
    select(topic, 9, 14);
    const QStringList before = QDir(s->listDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QString path = s->listPath(target);
    s->dialogs.saveFileAnswers = QStringList { path };
    s->dialogs.yesNoAnswers = QList<bool> { true };

    openedMenu(fileMenuWidget());
    item("FileSave").trigger();

    // The earlier file is replaced only after a Yes.
    QCOMPARE(s->dialogs.calls.size(), target == "old.txt" ? 3 : 2);
    const ScriptedDialogs::Call& message = s->dialogs.calls.last();
    QCOMPARE(message.kind, ScriptedDialogs::Kind::Error);
    QVERIFY2(message.text.contains(path), qPrintable(message.text));
    QCOMPARE(QDir(s->listDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QVERIFY(QFileInfo(s->listPath("folder")).isDir());
    struct stat fifo {};
    QVERIFY(::lstat(QFile::encodeName(s->listPath("fifo.txt")).constData(), &fifo) == 0 && S_ISFIFO(fifo.st_mode));
    QCOMPARE(readFile(s->listPath("old.txt")), QByteArray("the earlier file\r\n"));
    QCOMPARE(topic.shownText(), kTopic1000);
    QCOMPARE(selectionOf(topic), qMakePair(9, 14));
    QCOMPARE(form.currentTopicId(), QString("1000"));

    // The window goes on: the next save works.
    noFault.dismiss();
    tavo::AtomicFileWriter::setCommitFault({});
    s->dialogs.saveFileAnswers = QStringList { s->listPath("ok.txt") };
    item("FileSave").trigger();
    QVERIFY(QFile::exists(s->listPath("ok.txt")));
}

void CopySavePrintWindowTest::printToPdfAndReadBack()
{
    TMainForm& form = openList(sampleList());
    showTopic(2);
    const QString pdf = s->listPath("topic.pdf");
    s->dialogs.printAnswers = { true };
    s->dialogs.printChoice = [pdf](QPrinter& printer) { printToPdf(printer, pdf); };

    openedMenu(fileMenuWidget());
    item("FilePrint").trigger();

    QCOMPARE(s->dialogs.shown(), QStringList { "Print||" });
    const QString text = pdfText(pdf);
    for (const QString& line : kTopic1000.split('\n', Qt::SkipEmptyParts))
        QVERIFY2(text.contains(line.trimmed()), qPrintable(line + " not in:\n" + text));
    QCOMPARE(pane(form)->shownText(), kTopic1000);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void CopySavePrintWindowTest::secondPrint_data()
{
    QTest::addColumn<bool>("showPrintDialog");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("printed");

    QTest::newRow("dialog cancelled: nothing printed") << true << false << false;
    QTest::newRow("dialog accepted") << true << true << true;
    QTest::newRow("no dialog: at once on the chosen printer") << false << false << true;
}

// Prints twice through one window, so the second print can show that the printer set up by the
// first is still in use.
void CopySavePrintWindowTest::secondPrint()
{
    QFETCH(bool, showPrintDialog);
    QFETCH(bool, accepted);
    QFETCH(bool, printed);

    // The first print chooses a PDF file as the printer; the printer is kept.
    TMainForm& form = openList(sampleList());
    showTopic(4);
    const QString pdf = s->listPath("topic.pdf");
    s->dialogs.printAnswers = { true };
    s->dialogs.printChoice = [pdf](QPrinter& printer) { printToPdf(printer, pdf); };
    QTest::mouseClick(control<QToolButton>(form, "PrintSpeedButton"), Qt::LeftButton);
    QVERIFY(pdfText(pdf).contains("INT 10 - VIDEO - CURSOR"));
    // The file is removed after its text was checked, so finding it again can only mean that the
    // second print wrote it.
    QVERIFY(QFile::remove(pdf));
    s->dialogs.clear();

    // Changed on the running window; a restart to read the setting from the file would lose the
    // printer chosen above.
    form.settings().showprintdialog = showPrintDialog;
    // Where the print dialog is switched off, this answer is not asked for, and printing goes
    // ahead although it is false.
    s->dialogs.printAnswers = { accepted };
    QTest::mouseClick(control<QToolButton>(form, "PrintSpeedButton"), Qt::LeftButton);

    QCOMPARE(s->dialogs.shown(), showPrintDialog ? QStringList { "Print||" } : QStringList());
    QCOMPARE(QFile::exists(pdf), printed);
    if (printed)
        QVERIFY(pdfText(pdf).contains("Return: cursor position"));
}

void CopySavePrintWindowTest::printWithoutAPrinterIsSilent()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed; this would print on it");
    TMainForm& form = openList(sampleList(), "showprintdialog=0\n");
    showTopic(2);
    QTest::keySequence(grid(form), QKeySequence("Ctrl+P"));
    QCOMPARE(s->dialogs.shown(), QStringList());
    QCOMPARE(pane(form)->shownText(), kTopic1000);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

QTEST_MAIN(CopySavePrintWindowTest)
#include "copy_save_print_window_test.moc"
