// The name offered for a saved topic, and the write that replaces a file.

#include "platform/atomic_file_writer.h"
#include "platform/io_error.h"
#include "platform/replace_file.h"
#include "support/file_modes.h"
#include "view/topic_file_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <sys/sysmacros.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks the file name made from a topic's identifier, then writes through replaceFile() into
// temporary folders and looks at what is on the disk afterwards. The small helpers read, write and
// inspect files apart from the code under test. Successful writes are judged by content, mode
// bits, links and leftover files; refused or failed ones by the error text and by the old state
// being intact. The refusal and failure tests build their obstacles first, then expect an IoError.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The Qt Test checks return from the function they stand in without a value, so this helper must
// return void.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Asks about the entry itself and does not follow a symbolic link. The result holds the file type
// as well as the permissions: callers mask with 07777 for the permissions or test the type with
// S_ISLNK or S_IFMT.
unsigned modeOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return unsigned(st.st_mode);
}

// The path in the bytes the file system uses, for the system calls and for replaceFile().
std::string path8(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

// No test depends on another: each one that touches the disk has a QTemporaryDir of its own,
// removed with its content when the test returns.
class CopySavePrintFileTest : public QObject {
    Q_OBJECT

private slots:
    void offeredName_data();
    void offeredName();

    void writesNewFile();
    void replacesExistingFileKeepingItsMode();
    void followsSymbolicLinkKeepingIt_data();
    void followsSymbolicLinkKeepingIt();
    void replacesHardLinkNotTheOtherName();
    void refusedTarget_data();
    void refusedTarget();
    void failedCommitKeepsTheOldFile_data();
    void failedCommitKeepsTheOldFile();
};

void CopySavePrintFileTest::offeredName_data()
{
    QTest::addColumn<QByteArray>("identifier");
    QTest::addColumn<QByteArray>("offset");
    QTest::addColumn<QByteArray>("expected");

    // clang-format off
    QTest::newRow("identifier") << QByteArray("0A11") << QByteArray("5120") << QByteArray("0A11.txt");
    // The offset stands in only when the identifier is empty; the other rows pass one that must
    // not show up in the name.
    QTest::newRow("empty identifier gives the offset") << QByteArray() << QByteArray("0") << QByteArray("0.txt");
    QTest::newRow("blanks and dots stay") << QByteArray("A. B") << QByteArray("1") << QByteArray("A. B.txt");
    QTest::newRow("Windows-1252 bytes stay") << QByteArray("\xE9\x80") << QByteArray("1") << QByteArray("\xE9\x80.txt");
    // The leading dot and both slashes become underscores while the second dot stays, so the name
    // cannot lead out of the folder.
    QTest::newRow("slash") << QByteArray("../etc/passwd") << QByteArray("1") << QByteArray("_._etc_passwd.txt");
    QTest::newRow("absolute") << QByteArray("/tmp/x") << QByteArray("1") << QByteArray("_tmp_x.txt");
    QTest::newRow("dot") << QByteArray(".") << QByteArray("1") << QByteArray("_.txt");
    // A name of just two dots has both replaced, unlike "...x" below, where only the leading dot
    // is.
    QTest::newRow("dot dot") << QByteArray("..") << QByteArray("1") << QByteArray("__.txt");
    QTest::newRow("leading dot") << QByteArray(".hidden") << QByteArray("1") << QByteArray("_hidden.txt");
    QTest::newRow("dots and more") << QByteArray("...x") << QByteArray("1") << QByteArray("_..x.txt");
    QTest::newRow("inner dot") << QByteArray("a.b") << QByteArray("1") << QByteArray("a.b.txt");
    // The length is given because a plain C string would end at the NUL and leave only "A".
    QTest::newRow("NUL") << QByteArray("A\0B", 3) << QByteArray("1") << QByteArray("A_B.txt");
    QTest::newRow("control bytes") << QByteArray("A\tB\nC\x7F") << QByteArray("1") << QByteArray("A_B_C_.txt");
    // 0x1F is the last byte replaced at the low end; the next row shows that the blank, 0x20,
    // stays, and so does the tilde, 0x7E, just below the replaced 0x7F.
    QTest::newRow("last control byte") << QByteArray("A\x1F") << QByteArray("1") << QByteArray("A_.txt");
    QTest::newRow("first printable bytes stay") << QByteArray(" !~") << QByteArray("1") << QByteArray(" !~.txt");
    // With nothing to build a name from, a single underscore keeps it from being just ".txt", a
    // hidden file.
    QTest::newRow("empty identifier and offset") << QByteArray() << QByteArray() << QByteArray("_.txt");
    QTest::newRow("characters Windows forbids") << QByteArray("a\\b:c*d?e\"f<g>h|i") << QByteArray("1")
                                                << QByteArray("a_b_c_d_e_f_g_h_i.txt");
    // clang-format on
}

void CopySavePrintFileTest::offeredName()
{
    QFETCH(QByteArray, identifier);
    QFETCH(QByteArray, offset);
    QFETCH(QByteArray, expected);
    const std::string name = tavo::topicFileName(identifier.toStdString(), offset.toStdString());
    QCOMPARE(QByteArray::fromStdString(name), expected);
}

void CopySavePrintFileTest::writesNewFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.txt");
    // The mask belongs to the whole process, so it is set to a known value for the mode check
    // below and put back right after the write.
    const mode_t mask = ::umask(022);
    // The length of 7 takes in the literal's closing NUL, so the write must carry line ends, high
    // bytes and a NUL unchanged.
    tavo::replaceFile(path8(path), std::string("a\r\nb\x80\xFF", 7));
    ::umask(mask);
    QCOMPARE(readAll(path), QByteArray("a\r\nb\x80\xFF", 7));
    // A new file gets 0666 less the mask: 0666 without 022 is 0644.
    QCOMPARE(modeOf(path) & 07777, 0644u);
    // The new file must be the only entry, hidden ones included, so no temporary file may stay
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { "new.txt" });
}

void CopySavePrintFileTest::replacesExistingFileKeepingItsMode()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.txt");
    // Longer than the new content, so any remains of the old text would show up.
    writeAll(path, "a much longer earlier content\r\n");
    ::chmod(path8(path).c_str(), 0640);
    tavo::replaceFile(path8(path), "new");
    QCOMPARE(readAll(path), QByteArray("new"));
    // 0640 differs from the 0644 a new file gets under the common mask 022, so the mode must come
    // from the old file.
    QCOMPARE(modeOf(path) & 07777, 0640u);
}

void CopySavePrintFileTest::followsSymbolicLinkKeepingIt_data()
{
    QTest::addColumn<QString>("targetFolder");
    QTest::addColumn<bool>("relative");
    QTest::newRow("beside the link") << "" << false;
    QTest::newRow("in another folder") << "elsewhere" << false;
    QTest::newRow("relative, in another folder") << "elsewhere" << true;
}

// As editors do: what the user chose is the file behind the link, which is
// replaced in its own folder; the link stays a link to it.
void CopySavePrintFileTest::followsSymbolicLinkKeepingIt()
{
    QFETCH(QString, targetFolder);
    QFETCH(bool, relative);
    QTemporaryDir dir;
    if (!targetFolder.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir(targetFolder));
    const QString folder = targetFolder.isEmpty() ? dir.path() : dir.filePath(targetFolder);
    const QString target = folder + "/kept.txt";
    const QString link = dir.filePath("topic.txt");
    writeAll(target, "old text");
    ::chmod(path8(target).c_str(), 0640);
    // A relative link is resolved from the folder the link is in, so its text is
    // "elsewhere/kept.txt" and not a full path.
    const QString linkText = relative ? targetFolder + "/kept.txt" : target;
    QCOMPARE(::symlink(path8(linkText).c_str(), path8(link).c_str()), 0);

    tavo::replaceFile(path8(link), "topic");

    QVERIFY(S_ISLNK(modeOf(link)));
    // symLinkTarget() gives an absolute path, so the relative row compares with the same target as
    // the others.
    QCOMPARE(QFile::symLinkTarget(link), target);
    QCOMPARE(readAll(target), QByteArray("topic"));
    QCOMPARE(modeOf(target) & 07777, 0640u);
    const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QStringList expected { "topic.txt", targetFolder.isEmpty() ? QString("kept.txt") : targetFolder };
    // The listing is sorted by name, so the expected names must be too: "kept.txt" goes before
    // "topic.txt".
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(all, QDir::Name), expected);
    // Looks in the target's folder, which is where the replacement is made and where a temporary
    // file could be left.
    QCOMPARE(QDir(folder).entryList(all).filter(".tavo-save"), QStringList());
}

void CopySavePrintFileTest::replacesHardLinkNotTheOtherName()
{
    QTemporaryDir dir;
    const QString other = dir.filePath("other.txt");
    const QString path = dir.filePath("topic.txt");
    writeAll(other, "keep me");
    // Both names now lead to the same file. Writing into it would change both; putting a new file
    // in place under one name leaves the other with the old content.
    QCOMPARE(::link(path8(other).c_str(), path8(path).c_str()), 0);
    tavo::replaceFile(path8(path), "topic");
    QCOMPARE(readAll(other), QByteArray("keep me"));
    QCOMPARE(readAll(path), QByteArray("topic"));
}

void CopySavePrintFileTest::refusedTarget_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("missing folder") << "missing/topic.txt" << QByteArray("No such file or directory");
    QTest::newRow("folder is a file") << "plain.txt/topic.txt" << QByteArray("Not a directory");
    QTest::newRow("target is a folder") << "folder" << QByteArray("Is a directory");
    QTest::newRow("read-only file") << "readonly.txt" << QByteArray("Permission denied");
    QTest::newRow("read-only folder") << "locked/topic.txt" << QByteArray("Permission denied");
    QTest::newRow("FIFO") << "fifo.txt" << QByteArray("it is a FIFO (named pipe), not a regular file");
    QTest::newRow("link to a FIFO") << "fifolink.txt" << QByteArray("it is a FIFO (named pipe), not a regular file");
    QTest::newRow("device") << "nulldev.txt" << QByteArray("it is a character device, not a regular file");
    // The device is the test's own: a write that got through would hit no system file.
    // clang-format off
    QTest::newRow("link to a device") << "devlink.txt" << QByteArray("it is a character device, not a regular file");
    QTest::newRow("dangling link") << "dangling.txt"
                                   << QByteArray("it is a symbolic link to a file that does not exist");
    QTest::newRow("link to a folder") << "folderlink" << QByteArray("Is a directory");
    QTest::newRow("link loop") << "loop.txt" << QByteArray("Too many levels of symbolic links");
    // clang-format on
}

void CopySavePrintFileTest::refusedTarget()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, reason);
    const support::ModeBitsApply modeBits;
    // Skipped before anything is created. Making a device node needs root, and without the node
    // the link to it would just dangle and give another reason.
    if ((name == "nulldev.txt" || name == "devlink.txt") && ::geteuid() != 0)
        QSKIP("only root makes a device node");

    QTemporaryDir dir;
    writeAll(dir.filePath("plain.txt"), "plain");
    writeAll(dir.filePath("readonly.txt"), "read-only");
    ::chmod(path8(dir.filePath("readonly.txt")).c_str(), 0444);
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(QDir(dir.path()).mkdir("locked"));
    ::chmod(path8(dir.filePath("locked")).c_str(), 0555);
    // The row means something only if the folder's mode really stops new files, so this is tried
    // out first. Before skipping, the folder is made writable again so that the temporary folder
    // can be cleared.
    if (name.startsWith("locked/") && support::canCreateIn(path8(dir.filePath("locked")))) {
        ::chmod(path8(dir.filePath("locked")).c_str(), 0755);
        QSKIP("the mode bits of a folder do not hold here");
    }
    QCOMPARE(::mkfifo(path8(dir.filePath("fifo.txt")).c_str(), 0644), 0);
    QCOMPARE(::symlink("fifo.txt", path8(dir.filePath("fifolink.txt")).c_str()), 0);
    if (::geteuid() == 0)
        QCOMPARE(::mknod(path8(dir.filePath("nulldev.txt")).c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    QCOMPARE(::symlink("nulldev.txt", path8(dir.filePath("devlink.txt")).c_str()), 0);
    QCOMPARE(::symlink("missing.txt", path8(dir.filePath("dangling.txt")).c_str()), 0);
    QCOMPARE(::symlink("folder", path8(dir.filePath("folderlink")).c_str()), 0);
    // The link names itself, so following it never ends and the system gives up with ELOOP.
    QCOMPARE(::symlink("loop.txt", path8(dir.filePath("loop.txt")).c_str()), 0);
    // Each entry with its kind: nothing may be replaced by a regular file.
    const auto listing = [&] {
        QStringList all;
        for (const QString& sub : { QString("."), QString("folder"), QString("locked") })
            for (const QString& entry :
                QDir(dir.filePath(sub)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                // The type is written in octal and links count as links: the FIFO gives
                // "./fifo.txt 10000", a symbolic link 120000 and a regular file 100000.
                const unsigned mode = modeOf(dir.filePath(sub + "/" + entry));
                all << sub + "/" + entry + " " + QString::number(mode & S_IFMT, 8);
            }
        return all;
    };
    // Taken once all obstacles are in place, so any difference later comes from the refused write.
    const QStringList before = listing();

    const std::string path = path8(dir.filePath(name));
    try {
        tavo::replaceFile(path, "topic");
        QFAIL("the write was not refused");
    } catch (const tavo::IoError& error) {
        const QByteArray text(error.what());
        // The message must name the path the caller gave, even if it is a link and the trouble
        // lies with its target.
        QVERIFY2(text.contains(QByteArray::fromStdString(path)), text.constData());
        QVERIFY2(text.contains(reason), text.constData());
    }
    // Shows a replaced entry by its changed type and a leftover temporary file as an extra line.
    // It does not see content, so the read-only file is read separately below.
    QCOMPARE(listing(), before);
    QCOMPARE(readAll(dir.filePath("readonly.txt")), QByteArray("read-only"));
    ::chmod(path8(dir.filePath("locked")).c_str(), 0755);
}

void CopySavePrintFileTest::failedCommitKeepsTheOldFile_data()
{
    // An error number the commit is to fail with, or 0 to inject none and make the rename itself
    // fail.
    QTest::addColumn<int>("injected");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("flushing to the disk fails") << EIO << QByteArray("Input/output error");
    QTest::newRow("the disk is full") << ENOSPC << QByteArray("No space left on device");
    // The temporary file is taken away, so the rename itself fails.
    QTest::newRow("the rename fails") << 0 << QByteArray("No such file or directory");
}

void CopySavePrintFileTest::failedCommitKeepsTheOldFile()
{
    QFETCH(int, injected);
    QFETCH(QByteArray, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("old.txt");
    writeAll(path, "the old text\r\n");
    // The hook gets the path of the temporary file during the commit. For 0 it removes that file
    // and reports no error, so the commit goes on to a rename that finds nothing; otherwise it
    // returns the error number.
    tavo::AtomicFileWriter::setCommitFault([injected](const std::string& temporary) {
        if (injected == 0)
            ::unlink(temporary.c_str());
        return injected;
    });
    // The hook is shared by all writers, so it must be cleared on every way out, including the
    // early return of a failed check. Otherwise later writes would fail too.
    const auto noFault = qScopeGuard([] { tavo::AtomicFileWriter::setCommitFault({}); });
    try {
        tavo::replaceFile(path8(path), "new");
        QFAIL("the failed commit was not reported");
    } catch (const tavo::IoError& error) {
        const QByteArray text(error.what());
        QVERIFY2(text.contains(QFile::encodeName(path)), text.constData());
        QVERIFY2(text.contains(reason), text.constData());
    }
    // The old content must be complete, down to its line end: the new text may take over the name
    // only when the commit succeeds.
    QCOMPARE(readAll(path), QByteArray("the old text\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList { "old.txt" });
}

// Only files and strings are used here, so no application object is created.
QTEST_APPLESS_MAIN(CopySavePrintFileTest)
#include "copy_save_print_file_test.moc"
