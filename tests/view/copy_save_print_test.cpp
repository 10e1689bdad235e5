// Copying, saving and printing what the topic pane shows: the bytes of a
// saved file, the clipboard, a file that cannot be written, and printing to
// a PDF file read back as text.

#include "catalogue/list_catalogue.h"
#include "catalogue/topic_bytes.h"
#include "platform/random_access_file.h"
#include "support/catalogue_records.h"
#include "support/file_modes.h"
#include "support/list_files.h"
#include "support/scripted_dialogs.h"
#include "text/list_text_qstring.h"
#include "view/topic_export.h"
#include "view/topic_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The marker keeps a missing file apart from an empty one: the empty topic must still produce a
// file of zero bytes.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every byte a list line can hold: all but NUL, CR and LF.
QByteArray everyLineByte()
{
    QByteArray bytes;
    // The counter is an int because an 8-bit one could not reach 256. The result holds 253 bytes:
    // 255 less CR and LF.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += char(b);
    }
    return bytes;
}

// Hidden entries are listed too, so a leftover temporary file with a leading dot would show up.
// Sorting by name makes two listings comparable.
QStringList entriesOf(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A failure comes back as text, such as "<pdftotext failed>", so the comparison that uses the
// result fails and shows why. A program that does not start, or runs longer than 30 seconds,
// counts as failed.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "<" + program + " failed>";
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text inside `area` (in points) of every page: a line at a page break
// may leave an invisible sliver beyond the printable area, which a plain
// extraction would read as a second copy.
QString pdfText(const QString& pdf, const QRectF& area)
{
    // Rounds outwards to whole points, since the crop options take integers; rounding inwards
    // could cut off characters at the edge.
    const QRect crop = area.toAlignedRect();
    return run("pdftotext",
        { "-enc", "UTF-8", "-x", QString::number(crop.x()), "-y", QString::number(crop.y()), "-W", QString::number(crop.width()),
            "-H", QString::number(crop.height()), pdf, "-" });
}

// Line breaks and form feeds go as well, so texts that wrap or break pages at different places
// still compare equal.
QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

} // namespace

// A test queues the answers to the coming dialogs in m_dialogs, calls the export function, then
// checks the recorded calls, the files and the pane. A dialog without a queued answer counts as
// cancelled, which the cancel tests rely on.
class CopySavePrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void savedBytes_data();
    void savedBytes();
    void offeredNameAndDialog_data();
    void offeredNameAndDialog();
    void cancelledSaveWritesNothing();
    void realSizeListSavesEachRecord();
    void unwritableFile_data();
    void unwritableFile();
    void neverSavesOverAList_data();
    void neverSavesOverAList();
    void replacingAsksNamingWhereALinkLeads_data();
    void replacingAsksNamingWhereALinkLeads();

    void copyWholeTopic_data();
    void copyWholeTopic();
    void copyWholeTopicKeepsScrollPosition();
    void copySelection();
    void copyEmptySelectionCopiesNothing();
    void toolBarCopy_data();
    void toolBarCopy();
    void clipboardKeepsCodePageCharacters_data();
    void clipboardKeepsCodePageCharacters();

    void printToPdf_data();
    void printToPdf();
    void cancelledPrintDialogPrintsNothing();
    void failingPrinterIsSilent();
    void printToAFullDisk_data();
    void printToAFullDisk();

private:
    void show(const QByteArray& bytes, bool format = true);
    void select(int anchor, int position);

    // Replaced before each test and data row; destroying the old object deletes its folder with
    // all files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<tavo::TopicPane> m_pane;
    ScriptedDialogs m_dialogs;
};

void CopySavePrintTest::initTestCase()
{
    // The error dialogs carry this name as their caption, which unwritableFile and
    // printToAFullDisk compare.
    QApplication::setApplicationName("TAVO Viewer");
}

// Qt Test calls this before each test function and again before each data row, so rows share no
// files, pane state or queued answers.
void CopySavePrintTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_pane = std::make_unique<tavo::TopicPane>();
    m_pane->setFont(QFont("Courier New", 8));
    m_dialogs = ScriptedDialogs();
    // The code page is set for the whole program, not per pane: a row that chose Windows-1252
    // would otherwise pass it on to the next test.
    tavo::setListCodePage(tavo::CodePage::Dos437);
}

void CopySavePrintTest::show(const QByteArray& bytes, bool format)
{
    // Passes the length explicitly, so a NUL byte inside the record reaches the pane instead of
    // ending the text here.
    m_pane->showTopic(std::string_view(bytes.constData(), std::size_t(bytes.size())), format);
}

void CopySavePrintTest::select(int anchor, int position)
{
    m_pane->selectCharacters(anchor, position);
}

void CopySavePrintTest::savedBytes_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("format");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<int>("codePage");

    const QByteArray topic = "INT 10 - VIDEO - SET MODE\r\n\tAH = 00h\r\nReturn: nothing\r\n";
    QTest::newRow("formatted") << topic << true << topic << 437;
    QTest::newRow("plain") << topic << false << topic << 437;
    // Holds each possible line byte once, then a few high bytes again in a line that begins with a
    // label.
    const QByteArray high = "INT 99 - HIGH\r\n" + everyLineByte() + "\r\nNote:\xA0no-break \x80\x9F\xFF\r\n";
    QTest::newRow("bytes 0x01-0xFF") << high << true << high << 437;
    // The same bytes are expected under both code pages: the code page decides which characters
    // are shown, and saving must lead back to the original bytes.
    QTest::newRow("bytes 0x01-0xFF, Windows-1252") << high << true << high << 1252;
    QTest::newRow("no final line end") << QByteArray("Title\r\nlast") << true << QByteArray("Title\r\nlast") << 437;
    QTest::newRow("empty lines") << QByteArray("\r\n\r\nA\r\n\r\n") << true << QByteArray("\r\n\r\nA\r\n\r\n") << 437;
    QTest::newRow("empty topic") << QByteArray() << true << QByteArray() << 437;
    // A lone LF and a lone CR each end a line, and each is saved as CR LF, so the 7 bytes of the
    // record become 9.
    QTest::newRow("LF and lone CR become CR LF") << QByteArray("A\nB\rC\r\n") << true << QByteArray("A\r\nB\r\nC\r\n") << 437;
    // The length 8 is needed because the constructor would otherwise stop at the NUL itself. What
    // follows the NUL is dropped, and no line end is added after the B.
    QTest::newRow("text ends at a NUL byte") << QByteArray("A\r\nB\0C\r\n", 8) << true << QByteArray("A\r\nB") << 437;
}

void CopySavePrintTest::savedBytes()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, format);
    QFETCH(QByteArray, saved);
    QFETCH(int, codePage);

    tavo::setListCodePage(*tavo::codePageFromNumber(codePage));
    show(record, format);
    // The extension does not influence the content: the expected bytes are plain text even under
    // this name.
    const QString path = m_dir->filePath("topic.rtf");
    m_dialogs.saveFileAnswers << path;
    QVERIFY(tavo::saveTopic(nullptr, *m_pane, "0A11", "100", m_dialogs));
    QCOMPARE(readAll(path), saved);
    // The saved file must be the only entry, so no temporary or backup file may stay behind.
    QCOMPARE(entriesOf(m_dir->path()), QStringList { "topic.rtf" });
}

void CopySavePrintTest::offeredNameAndDialog_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<int>("codePage");

    // clang-format off
    QTest::newRow("identifier") << "0A11" << "300" << "0A11.txt" << 437;
    // With an empty identifier the offset supplies the name.
    QTest::newRow("no identifier") << "" << "0" << "0.txt" << 437;
    QTest::newRow("Windows-1252 characters") << QString::fromUtf8("Caf\u00E9\u20AC") << "7" << QString::fromUtf8("Caf\u00E9\u20AC.txt") << 1252;
    QTest::newRow("code page 437 characters") << QString::fromUtf8("Garc\u00EDa\u00FC") << "7" << QString::fromUtf8("Garc\u00EDa\u00FC.txt") << 437;
    // Each slash becomes an underscore and so does a leading dot: "../../x" turns into "_._.._x",
    // which can no longer lead to another folder.
    QTest::newRow("a folder in it") << "../../x" << "7" << "_._.._x.txt" << 437;
    // U+0081, U+008D and U+009F are control characters, and each is replaced by one underscore.
    QTest::newRow("C1 controls") << QString::fromUtf8("A\u0081B\u008DC\u009F") << "7" << "A_B_C_.txt" << 1252;
    // A name with a leading dot would be a hidden file on Unix.
    QTest::newRow("a leading dot") << ".profile" << "7" << "_profile.txt" << 437;
    // clang-format on
}

void CopySavePrintTest::offeredNameAndDialog()
{
    QFETCH(QString, identifier);
    QFETCH(QString, offset);
    QFETCH(QString, offered);
    QFETCH(int, codePage);

    tavo::setListCodePage(*tavo::codePageFromNumber(codePage));
    show("Some topic\r\n");
    tavo::saveTopic(nullptr, *m_pane, identifier, offset, m_dialogs);
    // Saves a second time after the first was cancelled: the dialog must come up with the same
    // name and filters again.
    tavo::saveTopic(nullptr, *m_pane, identifier, offset, m_dialogs);
    QCOMPARE(m_dialogs.shown(), QStringList(2, "SaveFile|Save topic|Textfiles (*.txt)|*.txt|All files (*.*)|*.*"));
    QCOMPARE(m_dialogs.offeredFileNames, QStringList(2, offered));
}

void CopySavePrintTest::cancelledSaveWritesNothing()
{
    show("Some topic\r\n");
    // No file answer is queued, so the dialog counts as cancelled; the single recorded call shows
    // that no error message follows.
    QVERIFY(!tavo::saveTopic(nullptr, *m_pane, "0A11", "1", m_dialogs));
    QCOMPARE(m_dialogs.calls.size(), 1);
    QCOMPARE(entriesOf(m_dir->path()), QStringList());
}

void CopySavePrintTest::realSizeListSavesEachRecord()
{
    // About 4 MB of CR LF lines with every byte a line can hold, among them a
    // few topics far larger than the rest.
    QRandomGenerator random(7);
    // 0x1A, the DOS end-of-file character, is kept out of the random lines by turning it into a
    // blank.
    const QByteArray alphabet = everyLineByte().replace('\x1A', ' ');
    // The text ahead of the first separator counts as a topic of its own, in row 0. Topic T0 is
    // therefore in row 1, and T17 in row 18.
    QByteArray list = "Preface of the list\r\n";
    for (int t = 0; t < 2000; ++t) {
        list += support::separator("ABCDMP!"[t % 7], "T" + QByteArray::number(t)) + "\r\n";
        list += "INT " + QByteArray::number(t) + " - Topic title\r\n";
        // Topics 17, 517, 1017 and 1517 get 8000 lines, the others 30 to 89.
        const int lines = t % 500 == 17 ? 8000 : 30 + int(random.bounded(60));
        for (int l = 0; l < lines; ++l) {
            QByteArray line(int(random.bounded(70)), ' ');
            for (char& c : line)
                c = alphabet[int(random.bounded(alphabet.size()))];
            // A random line that began with these hyphens could be taken for a separator, which
            // would split the topic and upset the count below.
            if (line.startsWith("--------"))
                line[0] = 'x';
            list += line + "\r\n";
        }
    }
    QVERIFY(list.size() > 4'000'000);
    const std::string listPath = QFile::encodeName(m_dir->filePath("BIG.LST")).toStdString();
    QVERIFY(support::writeBytes(listPath, list));

    support::RecordingFeedback feedback;
    tavo::ListCatalogue catalogue(feedback);
    catalogue.setListPath(listPath);
    catalogue.lookUpEntries();
    catalogue.ScanListFile(true);
    // The 2000 generated topics and the preface.
    QCOMPARE(catalogue.topicCount(), 2001);
    tavo::RandomAccessFile file;
    QVERIFY(file.open(listPath));

    QDir().mkpath(m_dir->filePath("saved"));
    // Row 0 is the preface, row 18 the 8000-line topic T17 and row 2000 the last topic, which ends
    // with the file.
    for (int row : { 0, 1, 18, 517, 1017, 1234, 1999, 2000 }) {
        const tavo::TopicStore& topics = catalogue.topics();
        const std::size_t topic = std::size_t(row);
        const std::string bytes = tavo::readTopicBytes(file, topics, topic);
        // A topic without a title is shown unformatted; the saved bytes must match the record
        // either way.
        m_pane->showTopic(bytes, !topics.title(topic).empty());
        const QString path = m_dir->filePath("saved/" + QString::number(row) + ".txt");
        m_dialogs.saveFileAnswers << path;
        QVERIFY(tavo::saveTopic(nullptr, *m_pane, QString::fromStdString(std::string(topics.identifier(topic))),
            QString::fromStdString(topics.offsetText(topic)), m_dialogs));
        // Compares with == and reports just the row number, as the records can be hundreds of
        // kilobytes of arbitrary bytes.
        QVERIFY2(readAll(path) == QByteArray::fromStdString(bytes), qPrintable(QString::number(row)));
    }
    // Index 2 is the third save, row 18, whose separator carries the identifier T17.
    QCOMPARE(m_dialogs.offeredFileNames.at(2), QString("T17.txt"));
}

void CopySavePrintTest::unwritableFile_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("missing folder") << "missing/topic.txt";
    QTest::newRow("read-only file") << "readonly.txt";
    // The path exists, yet no question about replacing is expected: a folder leads straight to the
    // error.
    QTest::newRow("a folder") << "folder";
    QTest::newRow("read-only folder") << "locked/topic.txt";
}

void CopySavePrintTest::unwritableFile()
{
    QFETCH(QString, name);
    const support::ModeBitsApply modeBits;

    const QString root = m_dir->path();
    QFile readOnly(m_dir->filePath("readonly.txt"));
    QVERIFY(readOnly.open(QIODevice::WriteOnly));
    readOnly.write("as it was");
    readOnly.close();
    readOnly.setPermissions(QFile::ReadOwner | QFile::ReadGroup);
    QVERIFY(QDir(root).mkdir("folder"));
    QVERIFY(QDir(root).mkdir("locked"));
    // The folder can be listed and entered, but no file can be created in it.
    QFile::setPermissions(m_dir->filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    // Mode bits do not bind every user or file system, root being the usual exception. If a file
    // can be created in spite of them, the row has nothing to test; the write bit is given back
    // before skipping.
    if (name.startsWith("locked/") && support::canCreateIn(QFile::encodeName(m_dir->filePath("locked")).toStdString())) {
        QFile::setPermissions(m_dir->filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("the mode bits of a folder do not hold here");
    }

    show("Title line\r\nLabel: text\r\n");
    // A selection away from the start, so that a failed save that moved the caret or dropped the
    // selection would be noticed below.
    select(3, 9);
    const QString textBefore = m_pane->shownText();
    const QStringList before = entriesOf(root) + entriesOf(m_dir->filePath("locked"));

    const QString path = m_dir->filePath(name);
    m_dialogs.saveFileAnswers << path;
    // An existing file is replaced only after a Yes.
    const bool asked = name == "readonly.txt";
    // Queued for each row, though only the read-only file leads to a question.
    m_dialogs.yesNoAnswers << true;
    QVERIFY(!tavo::saveTopic(nullptr, *m_pane, "0A11", "1", m_dialogs));

    // The file dialog and the error make two calls; the read-only file has the question between
    // them. Consent to replacing does not override the missing write permission.
    QCOMPARE(m_dialogs.calls.size(), asked ? 3 : 2);
    QCOMPARE(int(m_dialogs.calls.last().kind), int(ScriptedDialogs::Kind::Error));
    QCOMPARE(m_dialogs.calls.last().caption, QString("TAVO Viewer"));
    QVERIFY2(m_dialogs.calls.last().text.contains(path), qPrintable(m_dialogs.calls.last().text));
    // Neither the folder itself nor the locked one may have gained an entry, such as a partly
    // written file.
    QCOMPARE(entriesOf(root) + entriesOf(m_dir->filePath("locked")), before);
    QCOMPARE(readAll(m_dir->filePath("readonly.txt")), QByteArray("as it was"));
    QCOMPARE(m_pane->shownText(), textBefore);
    QCOMPARE(m_pane->selectionAnchor(), 3);
    QCOMPARE(m_pane->caretPosition(), 9);
    QFile::setPermissions(m_dir->filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void CopySavePrintTest::neverSavesOverAList_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("target");
    // clang-format off
    QTest::newRow("the open list") << "OPEN.LST" << "OPEN.LST";
    // Also without a separator: here it is the folder, named in the SaveProtection, that counts.
    QTest::newRow("a list of the list folder") << "lists/OTHER.lst" << "lists/OTHER.lst";
    // The opposite case: neither name nor folder points to a list, only the separator line in the
    // content does.
    QTest::newRow("a file that reads as a list") << "notes.txt" << "notes.txt";
    // The link's own name looks harmless; the check has to follow it, and the message names the
    // target.
    QTest::newRow("a link to a list") << "link.txt" << "victim.LST";
    // clang-format on
}

// Lists are only ever read, whatever name the user types: nothing is asked
// and nothing replaced, and the message names the list.
void CopySavePrintTest::neverSavesOverAList()
{
    QFETCH(QString, chosen);
    QFETCH(QString, target);
    QVERIFY(QDir(m_dir->path()).mkdir("lists"));
    const QByteArray plain = "some text, no separator\r\n";
    const QByteArray list = "A header\r\n" + support::separator('B', "1000") + "\r\nINT 10 - X\r\n";
    QVERIFY(support::writeBytes(QFile::encodeName(m_dir->filePath("OPEN.LST")).toStdString(), plain));
    QVERIFY(support::writeBytes(QFile::encodeName(m_dir->filePath("lists/OTHER.lst")).toStdString(), plain));
    QVERIFY(support::writeBytes(QFile::encodeName(m_dir->filePath("notes.txt")).toStdString(), list));
    QVERIFY(support::writeBytes(QFile::encodeName(m_dir->filePath("victim.LST")).toStdString(), list));
    // The target is relative, so it is resolved from the folder of the link, not from the working
    // directory.
    QVERIFY(QFile::link("victim.LST", m_dir->filePath("link.txt")));
    const QByteArray before = readAll(m_dir->filePath(target));

    show("Some topic\r\n");
    m_dialogs.saveFileAnswers << m_dir->filePath(chosen);
    // A Yes is ready in case a question comes; with exactly two calls, the file dialog and the
    // error, it must stay unused.
    m_dialogs.yesNoAnswers << true;
    const tavo::SaveProtection protection { m_dir->filePath("OPEN.LST"), { m_dir->filePath("lists") } };
    QVERIFY(!tavo::saveTopic(nullptr, *m_pane, "0A11", "1", m_dialogs, protection));
    QCOMPARE(m_dialogs.calls.size(), 2);
    QCOMPARE(int(m_dialogs.calls.at(1).kind), int(ScriptedDialogs::Kind::Error));
    // The message gives the path with links resolved, also those in the path of the temporary
    // folder itself, so the expected path is resolved the same way.
    const QString targetPath = QFileInfo(m_dir->filePath(target)).canonicalFilePath();
    QCOMPARE(m_dialogs.calls.at(1).text,
        "\"" + targetPath + "\" is a list file: a topic is never saved over a list. Choose another name.");
    QCOMPARE(readAll(m_dir->filePath(target)), before);
    // The link must still be a link, not a regular file put in its place.
    QVERIFY(QFileInfo(m_dir->filePath("link.txt")).isSymLink());
}

void CopySavePrintTest::replacingAsksNamingWhereALinkLeads_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question"); // %1: the folder
    QTest::addColumn<QByteArray>("targetAfter");
    // clang-format off
    QTest::newRow("a file, No") << "old.txt" << false << "\"%1/old.txt\" already exists. Replace it?" << QByteArray("old text");
    QTest::newRow("a file, Yes") << "old.txt" << true << "\"%1/old.txt\" already exists. Replace it?" << QByteArray("Some topic\r\n");
    // For a link the question gives both names, the one chosen and the file that would really be
    // replaced.
    QTest::newRow("a link, No") << "link.txt" << false << "\"link.txt\" leads to \"%1/old.txt\"; replace \"old.txt\"?" << QByteArray("old text");
    QTest::newRow("a link, Yes") << "link.txt" << true << "\"link.txt\" leads to \"%1/old.txt\"; replace \"old.txt\"?" << QByteArray("Some topic\r\n");
    // clang-format on
}

// Links are followed, as editors follow them; the question names the file replaced.
void CopySavePrintTest::replacingAsksNamingWhereALinkLeads()
{
    QFETCH(QString, chosen);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QByteArray, targetAfter);
    QVERIFY(support::writeBytes(QFile::encodeName(m_dir->filePath("old.txt")).toStdString(), "old text"));
    QVERIFY(QFile::link("old.txt", m_dir->filePath("link.txt")));

    show("Some topic\r\n");
    m_dialogs.saveFileAnswers << m_dir->filePath(chosen);
    m_dialogs.yesNoAnswers << yes;
    // The answer decides the result: No counts as not saved, like a cancelled file dialog, and
    // brings no error message.
    QCOMPARE(tavo::saveTopic(nullptr, *m_pane, "0A11", "1", m_dialogs), yes);
    QCOMPARE(m_dialogs.calls.size(), 2);
    QCOMPARE(int(m_dialogs.calls.at(1).kind), int(ScriptedDialogs::Kind::Question));
    QCOMPARE(m_dialogs.calls.at(1).text, question.arg(QDir(m_dir->path()).canonicalPath()));
    QCOMPARE(readAll(m_dir->filePath("old.txt")), targetAfter);
    // After a Yes the new text is in old.txt while the link still points there, so the save wrote
    // to the target and left the link alone.
    QVERIFY(QFileInfo(m_dir->filePath("link.txt")).isSymLink());
}

void CopySavePrintTest::copyWholeTopic_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");

    QTest::newRow("caret only") << 14 << 14;
    QTest::newRow("part selected") << 4 << 20;
    // The anchor lies behind the caret. Restoring just the selected range would swap the two, so
    // both ends are compared after the copy.
    QTest::newRow("selected backwards") << 20 << 4;
}

void CopySavePrintTest::copyWholeTopic()
{
    QFETCH(int, anchor);
    QFETCH(int, position);

    show("INT 10 - VIDEO\r\nReturn: nothing\r\n\tlast line");
    select(anchor, position);
    // A known content makes a copy that did nothing visible, whatever an earlier test left on the
    // clipboard.
    QGuiApplication::clipboard()->setText("before");
    tavo::copyWholeTopic(*m_pane);
    // The clipboard text has plain LF line ends, unlike the CR LF of the record and of saved
    // files, and the tab is kept.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("INT 10 - VIDEO\nReturn: nothing\n\tlast line"));
    QCOMPARE(m_pane->selectionAnchor(), anchor);
    QCOMPARE(m_pane->caretPosition(), position);
}

void CopySavePrintTest::copyWholeTopicKeepsScrollPosition()
{
    QByteArray topic = "Long topic\r\n";
    for (int i = 0; i < 300; ++i)
        topic += "Line " + QByteArray::number(i) + "\r\n";
    show(topic);
    m_pane->resize(400, 200);
    m_pane->show();
    // The scroll bar gets a usable range only once the pane is laid out at its real size.
    QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
    QScrollBar* bar = m_pane->verticalScrollBar();
    // Scrolls halfway down while the caret stays at position 0. A copy that brought the caret into
    // view would jump back to the top.
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    // Without a real scroll distance the comparison below would pass without showing anything.
    QVERIFY(scrolled > 0);
    tavo::copyWholeTopic(*m_pane);
    QCOMPARE(bar->value(), scrolled);
    QCOMPARE(m_pane->caretPosition(), 0);
}

void CopySavePrintTest::copySelection()
{
    show("INT 10 - VIDEO\r\nReturn: nothing\r\n");
    // Positions count characters as shown, with each line break as one: the hyphen is at 7, the
    // break at 14 and the colon at 21, so the end at 22 is exclusive.
    select(7, 22);
    tavo::copySelection(*m_pane);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("- VIDEO\nReturn:"));
    QCOMPARE(m_pane->selectionAnchor(), 7);
    QCOMPARE(m_pane->caretPosition(), 22);
}

void CopySavePrintTest::copyEmptySelectionCopiesNothing()
{
    show("INT 10 - VIDEO\r\n");
    // Anchor and caret coincide, so nothing is selected. The copy must leave the clipboard as it
    // was rather than empty it.
    select(5, 5);
    QGuiApplication::clipboard()->setText("before");
    tavo::copySelection(*m_pane);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
}

void CopySavePrintTest::toolBarCopy_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("copied");

    QTest::newRow("selection") << 0 << 6 << "INT 10";
    // Without a selection the whole topic is copied, including its last line end.
    QTest::newRow("no selection") << 9 << 9 << "INT 10 - VIDEO\nReturn: nothing\n";
}

void CopySavePrintTest::toolBarCopy()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, copied);

    show("INT 10 - VIDEO\r\nReturn: nothing\r\n");
    select(anchor, position);
    tavo::copySelectionOrTopic(*m_pane);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(m_pane->selectionAnchor(), anchor);
    QCOMPARE(m_pane->caretPosition(), position);
}

void CopySavePrintTest::clipboardKeepsCodePageCharacters_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("copied");

    // Both rows show the same bytes. 0x80, for example, is the euro sign here and a C with cedilla
    // in the next row; 0xA0 is a no-break space here, while there 0xFF is.
    QTest::newRow("Windows-1252") << 1252 << QString::fromUtf8("Title\na\u00A0b \u20AC \u201Cq\u201D \u00E9\u00FF\n");
    QTest::newRow("code page 437") << 437 << QString::fromUtf8("Title\na\u00E1b \u00C7 \u00F4q\u00F6 \u0398\u00A0\n");
}

// The clipboard gets the text as the pane shows it.
void CopySavePrintTest::clipboardKeepsCodePageCharacters()
{
    QFETCH(int, codePage);
    QFETCH(QString, copied);

    tavo::setListCodePage(*tavo::codePageFromNumber(codePage));
    // The literal is split after \xA0 because the following b is a hexadecimal digit and would be
    // read as part of the escape.
    show("Title\r\na\xA0"
         "b \x80 \x93q\x94 \xE9\xFF\r\n");
    tavo::copyWholeTopic(*m_pane);
    // The no-break space must arrive as U+00A0; QTextDocument::toPlainText() would make an
    // ordinary blank of it.
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasHtml());
    // The bold title must survive in the HTML part; both numbers stand for a bold weight.
    QVERIFY2(data->html().contains("font-weight:700") || data->html().contains("font-weight:600"), qPrintable(data->html()));
}

void CopySavePrintTest::printToPdf_data()
{
    QTest::addColumn<bool>("showPrintDialog");

    QTest::newRow("after the print dialog") << true;
    QTest::newRow("without the print dialog") << false;
}

void CopySavePrintTest::printToPdf()
{
    QFETCH(bool, showPrintDialog);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    // Several pages, a line far wider than a page, Windows-1252 characters.
    QByteArray topic = "INT 21 - DOS - PRINT\r\nReturn: \x80 caf\xE9\r\n" + QByteArray(400, 'W') + "\r\n";
    for (int i = 0; i < 250; ++i)
        topic += "Line" + QByteArray::number(i) + " text\r\n";
    show(topic);

    // The printer that was current, or the one the dialog chose.
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = m_dir->filePath("topic.pdf");
    // Used in both rows: as the choice made in the dialog, or applied directly to the printer when
    // no dialog is shown.
    const auto choosePdf = [pdf](QPrinter& chosen) {
        chosen.setOutputFormat(QPrinter::PdfFormat);
        chosen.setOutputFileName(pdf);
    };
    if (showPrintDialog)
        m_dialogs.printChoice = choosePdf;
    else
        choosePdf(printer);
    // Without the print dialog this answer stays unused, as the empty list of shown dialogs
    // confirms.
    m_dialogs.printAnswers << true;
    tavo::printTopic(nullptr, *m_pane, printer, m_dialogs, showPrintDialog);

    QCOMPARE(m_dialogs.shown(), showPrintDialog ? QStringList { "Print||" } : QStringList());
    // A wait cursor set while printing must have been taken back.
    QVERIFY(!QGuiApplication::overrideCursor());
    // The paint rectangle is asked for in points, the unit pdftotext crops in at its default
    // resolution.
    const QString text = pdfText(pdf, printer.pageLayout().paintRect(QPageLayout::Point));
    // pdftotext ends each page with a form feed, so this asks for at least three pages.
    QVERIFY2(text.count('\f') >= 3, qPrintable(QString::number(text.count('\f'))));
    // Everything of the topic and nothing more: no header, page number or lost tail of a line.
    const QString printed = withoutBlanks(text);
    const QString expected = withoutBlanks(m_pane->shownText());
    // Finds the first position where the texts differ, for the failure message only: it quotes 60
    // characters of each, from 20 before that position.
    qsizetype same = 0;
    while (same < printed.size() && same < expected.size() && printed[same] == expected[same])
        ++same;
    const QString fonts = run("pdffonts", { pdf });
    // The title needs a bold font and the rest a regular one. The lookahead skips a Mono directly
    // followed by -Bold, so a bold font alone does not satisfy both conditions.
    QVERIFY2(fonts.contains("Bold") && fonts.contains(QRegularExpression("Mono(?!-Bold)")), qPrintable(fonts));
    QVERIFY2(printed == expected,
        qPrintable("printed: " + printed.mid(same - 20, 60) + "\nshown:   " + expected.mid(same - 20, 60)));
    // The text layer of the whole pages, as a PDF reader searches it,
    // holds each line once: none is repeated, clipped, at a page's end.
    const QString whole = run("pdftotext", { "-enc", "UTF-8", pdf, "-" });
    for (int i = 0; i < 250; ++i) {
        const QString line = "Line" + QString::number(i) + " text";
        QVERIFY2(whole.count(QRegularExpression("\\b" + line + "\\b")) == 1, qPrintable(line));
    }
}

void CopySavePrintTest::cancelledPrintDialogPrintsNothing()
{
    show("INT 21 - DOS - PRINT\r\nReturn: nothing\r\n");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir->filePath("topic.pdf"));
    // The printer already has a file to write to, so only the missing answer to the print dialog
    // keeps the PDF from being made.
    tavo::printTopic(nullptr, *m_pane, printer, m_dialogs, true);
    QCOMPARE(m_dialogs.shown(), QStringList { "Print||" });
    QCOMPARE(entriesOf(m_dir->path()), QStringList());
}

void CopySavePrintTest::failingPrinterIsSilent()
{
    show("INT 21 - DOS - PRINT\r\nReturn: nothing\r\n");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so printing cannot even begin. That passes without a message,
    // unlike the PDF cut short in printToAFullDisk, and the folder is not created.
    printer.setOutputFileName(m_dir->filePath("missing/topic.pdf"));
    tavo::printTopic(nullptr, *m_pane, printer, m_dialogs, false);
    QCOMPARE(m_dialogs.shown(), QStringList());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(entriesOf(m_dir->path()), QStringList());
}

void CopySavePrintTest::printToAFullDisk_data()
{
    QTest::addColumn<qint64>("free"); // bytes left on a disk of 256 KiB
    QTest::newRow("room enough") << qint64(256 * 1024);
    QTest::newRow("a full disk") << qint64(8 * 1024);
}

// A disk of its own, really full: a small tmpfs, mounted for the test (root
// only). The PDF cut short is removed and the failure said.
void CopySavePrintTest::printToAFullDisk()
{
    QFETCH(qint64, free);
    QTemporaryDir mountPoint;
    const QByteArray where = QFile::encodeName(mountPoint.path());
    // The user is checked first, so mount is only tried as root; a mount refused to root, as in
    // some containers, skips the test too.
    if (::geteuid() != 0 || ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=256k") != 0)
        QSKIP("cannot mount a small disk of its own here (only root can)");
    // Declared after mountPoint and therefore run before its destructor: the disk is gone when the
    // folder is deleted, even if a check returns early. MNT_DETACH works while a file on it is
    // still open.
    const auto unmount = qScopeGuard([&] { ::umount2(where.constData(), MNT_DETACH); });
    // For 8 KiB free the filler takes 248 KiB, or 253952 bytes. It is closed at the end of this
    // block, so the space is taken before printing starts.
    if (free < 256 * 1024) {
        QFile filler(mountPoint.filePath("filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        QCOMPARE(filler.write(QByteArray(256 * 1024 - free, 'f')), 256 * 1024 - free);
    }

    QByteArray topic = "INT 21 - DOS - PRINT\r\n";
    for (int i = 0; i < 400; ++i)
        topic += "Line" + QByteArray::number(i) + " of a topic that fills pages\r\n";
    show(topic);
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = mountPoint.filePath("topic.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    tavo::printTopic(nullptr, *m_pane, printer, m_dialogs, false);

    QVERIFY(!QGuiApplication::overrideCursor());
    if (free < 256 * 1024) {
        // Exactly one dialog, an error naming the PDF; the list would also show a print dialog if
        // one had come up.
        QCOMPARE(m_dialogs.shown(),
            QStringList { "Error|" + QApplication::applicationName() + "|Unable to print to \"" + pdf
                + "\": it could not be written whole (is the disk full?), and "
                  "was removed !" });
        // A PDF cut short must not stay behind, where it could be taken for a complete one.
        QVERIFY(!QFileInfo::exists(pdf));
    } else {
        QCOMPARE(m_dialogs.shown(), QStringList());
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        // 256 KiB / 32 is 8 KiB, the space left in the other row. Only a PDF larger than that
        // proves that the other row really runs out of space.
        QVERIFY2(printed.size() > free / 32, "too small a PDF to fill the full disk");
        // A PDF ends with this marker, so finding it last shows that the file was written to its
        // end.
        QVERIFY(printed.readAll().trimmed().endsWith("%%EOF"));
    }
}

QTEST_MAIN(CopySavePrintTest)
#include "copy_save_print_test.moc"
