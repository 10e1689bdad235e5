// The name offered for a saved topic, and the write that replaces a file.

#include "platform/io_error.h"
#include "platform/replace_file.h"
#include "view/topic_file_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

unsigned modeOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return unsigned(st.st_mode);
}

std::string path8(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

class CopySavePrintFileTest : public QObject {
    Q_OBJECT

private slots:
    void offeredName_data();
    void offeredName();

    void writesNewFile();
    void replacesExistingFileKeepingItsMode();
    void replacesSymbolicLinkNotItsTarget();
    void replacesHardLinkNotTheOtherName();
    void refusedTarget_data();
    void refusedTarget();
};

void CopySavePrintFileTest::offeredName_data()
{
    QTest::addColumn<QByteArray>("identifier");
    QTest::addColumn<QByteArray>("offset");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("identifier") << QByteArray("0A11") << QByteArray("5120") << QByteArray("0A11.txt");
    QTest::newRow("empty identifier gives the offset") << QByteArray() << QByteArray("0") << QByteArray("0.txt");
    QTest::newRow("blanks and dots stay") << QByteArray("A. B") << QByteArray("1") << QByteArray("A. B.txt");
    QTest::newRow("Windows-1252 bytes stay") << QByteArray("\xE9\x80") << QByteArray("1") << QByteArray("\xE9\x80.txt");
    QTest::newRow("slash") << QByteArray("../etc/passwd") << QByteArray("1") << QByteArray("_._etc_passwd.txt");
    QTest::newRow("absolute") << QByteArray("/tmp/x") << QByteArray("1") << QByteArray("_tmp_x.txt");
    QTest::newRow("dot") << QByteArray(".") << QByteArray("1") << QByteArray("_.txt");
    QTest::newRow("dot dot") << QByteArray("..") << QByteArray("1") << QByteArray("__.txt");
    QTest::newRow("leading dot") << QByteArray(".hidden") << QByteArray("1") << QByteArray("_hidden.txt");
    QTest::newRow("dots and more") << QByteArray("...x") << QByteArray("1") << QByteArray("_..x.txt");
    QTest::newRow("inner dot") << QByteArray("a.b") << QByteArray("1") << QByteArray("a.b.txt");
    QTest::newRow("NUL") << QByteArray("A\0B", 3) << QByteArray("1") << QByteArray("A_B.txt");
    QTest::newRow("control bytes") << QByteArray("A\tB\nC\x7F") << QByteArray("1") << QByteArray("A_B_C_.txt");
    QTest::newRow("characters Windows forbids") << QByteArray("a\\b:c*d?e\"f<g>h|i") << QByteArray("1")
                                                << QByteArray("a_b_c_d_e_f_g_h_i.txt");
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
    const mode_t mask = ::umask(022);
    tavo::replaceFile(path8(path), std::string("a\r\nb\x80\xFF", 7));
    ::umask(mask);
    QCOMPARE(readAll(path), QByteArray("a\r\nb\x80\xFF", 7));
    QCOMPARE(modeOf(path) & 07777, 0644u);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { "new.txt" });
}

void CopySavePrintFileTest::replacesExistingFileKeepingItsMode()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.txt");
    writeAll(path, "a much longer earlier content\r\n");
    ::chmod(path8(path).c_str(), 0640);
    tavo::replaceFile(path8(path), "new");
    QCOMPARE(readAll(path), QByteArray("new"));
    QCOMPARE(modeOf(path) & 07777, 0640u);
}

void CopySavePrintFileTest::replacesSymbolicLinkNotItsTarget()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("elsewhere.txt");
    const QString link = dir.filePath("topic.txt");
    writeAll(target, "keep me");
    QVERIFY(QFile::link(target, link));
    tavo::replaceFile(path8(link), "topic");
    QCOMPARE(readAll(target), QByteArray("keep me"));
    QVERIFY(S_ISREG(modeOf(link)));
    QCOMPARE(readAll(link), QByteArray("topic"));
}

void CopySavePrintFileTest::replacesHardLinkNotTheOtherName()
{
    QTemporaryDir dir;
    const QString other = dir.filePath("other.txt");
    const QString path = dir.filePath("topic.txt");
    writeAll(other, "keep me");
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
}

void CopySavePrintFileTest::refusedTarget()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, reason);
    if (name.startsWith("locked/") && ::geteuid() == 0)
        QSKIP("root writes into a read-only folder");

    QTemporaryDir dir;
    writeAll(dir.filePath("plain.txt"), "plain");
    writeAll(dir.filePath("readonly.txt"), "read-only");
    ::chmod(path8(dir.filePath("readonly.txt")).c_str(), 0444);
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(QDir(dir.path()).mkdir("locked"));
    ::chmod(path8(dir.filePath("locked")).c_str(), 0555);
    const auto listing = [&] {
        QStringList all;
        for (const QString& sub : { QString("."), QString("folder"), QString("locked") })
            for (const QString& entry : QDir(dir.filePath(sub)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                all << sub + "/" + entry;
        return all;
    };
    const QStringList before = listing();

    const std::string path = path8(dir.filePath(name));
    try {
        tavo::replaceFile(path, "topic");
        QFAIL("the write was not refused");
    } catch (const tavo::IoError& error) {
        const QByteArray text(error.what());
        QVERIFY2(text.contains(QByteArray::fromStdString(path)), text.constData());
        QVERIFY2(text.contains(reason), text.constData());
    }
    QCOMPARE(listing(), before);
    QCOMPARE(readAll(dir.filePath("readonly.txt")), QByteArray("read-only"));
    ::chmod(path8(dir.filePath("locked")).c_str(), 0755);
}

QTEST_APPLESS_MAIN(CopySavePrintFileTest)
#include "copy_save_print_file_test.moc"
