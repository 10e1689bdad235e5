// A file mapped for reading, and what a read past its end does once the
// file has been cut short under the mapping.

#include "platform/file_descriptor.h"
#include "platform/mapped_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavo;

namespace {

// The byte at `at`, read as a search reads it: through a pointer the
// compiler cannot drop.
char readByte(const char* base, std::size_t at)
{
    return static_cast<const volatile char*>(base)[at];
}

std::string bytesOf(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    return fd.isOpen() && fd.writeAll(bytes.data(), bytes.size());
}

} // namespace

class MappedFileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void mapsTheBytes();
    void readPastAShrunkEnd_data();
    void readPastAShrunkEnd();
    void nextMappingStartsWhole();
    void severalThreadsEachTheirOwn();
    void anotherSigbusStillEndsTheProcess();

private:
    std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }
    QTemporaryDir m_dir;
    std::size_t m_page = MappedFile::pageSize();
};

void MappedFileTest::init()
{
    QVERIFY(m_dir.isValid());
}

void MappedFileTest::mapsTheBytes()
{
    const std::string bytes = bytesOf(m_page + 100);
    QVERIFY(writeFile(path("a.txt"), bytes));
    const FileDescriptor fd = FileDescriptor::openForReading(path("a.txt"));
    const MappedFile mapped = MappedFile::map(fd, bytes.size());
    QVERIFY(mapped.isMapped());
    QCOMPARE(mapped.size(), bytes.size());
    QCOMPARE(std::string(mapped.data(), mapped.size()), bytes);
    // The rest of the last page and the page after it: zeros, no fault.
    for (std::size_t at = bytes.size(); at < 3 * m_page; at += 97)
        QCOMPARE(readByte(mapped.data(), at), '\0');
    QVERIFY(!mapped.damaged());
    QVERIFY(!MappedFile::map(fd, 0).isMapped());
}

void MappedFileTest::readPastAShrunkEnd_data()
{
    QTest::addColumn<int>("cutTo"); // bytes, of three pages and 100 bytes mapped
    QTest::addColumn<int>("readAt");
    QTest::addColumn<bool>("damaged");
    // clang-format off
    QTest::newRow("emptied")                   << 0    << 5            << true;
    QTest::newRow("cut at a page's end")       << 4096 << 2 * 4096 + 5 << true;
    QTest::newRow("cut within a page")         << 100  << 4096 + 5     << true;
    QTest::newRow("read before the cut")       << 4096 << 5            << false;
    // Within the page that holds the new end a read gives zeros without a
    // fault: the reader must ask the file's size there.
    QTest::newRow("within the new end's page") << 100  << 200          << false;
    // clang-format on
}

void MappedFileTest::readPastAShrunkEnd()
{
    QFETCH(int, cutTo);
    QFETCH(int, readAt);
    QFETCH(bool, damaged);
    QCOMPARE(m_page, std::size_t(4096));
    const std::string bytes = bytesOf(3 * m_page + 100);
    QVERIFY(writeFile(path("b.txt"), bytes));
    const FileDescriptor fd = FileDescriptor::openForReading(path("b.txt"));
    const MappedFile mapped = MappedFile::map(fd, bytes.size());
    QVERIFY(mapped.isMapped());
    QCOMPARE(::truncate(path("b.txt").c_str(), cutTo), 0);
    const auto at = std::size_t(readAt);
    const char expected = readAt < cutTo ? bytes[at] : '\0';
    QCOMPARE(readByte(mapped.data(), at), expected);
    QCOMPARE(mapped.damaged(), damaged);
    if (damaged) // what lies after the faulting page is zeros as well
        QCOMPARE(readByte(mapped.data(), bytes.size() - 1), '\0');
}

void MappedFileTest::nextMappingStartsWhole()
{
    const std::string bytes = bytesOf(4 * m_page);
    for (int round = 0; round < 2 * MappedFile::kMaxMappings + 1; ++round) {
        QVERIFY(writeFile(path("c.txt"), bytes));
        const FileDescriptor fd = FileDescriptor::openForReading(path("c.txt"));
        const MappedFile mapped = MappedFile::map(fd, bytes.size());
        QVERIFY(mapped.isMapped());
        QVERIFY(!mapped.damaged());
        QCOMPARE(readByte(mapped.data(), 3 * m_page), bytes[3 * m_page]);
        QCOMPARE(::truncate(path("c.txt").c_str(), 0), 0);
        QCOMPARE(readByte(mapped.data(), 3 * m_page), '\0');
        QVERIFY(mapped.damaged());
    }
}

void MappedFileTest::severalThreadsEachTheirOwn()
{
    // Half the threads see their file cut short, half read theirs whole.
    constexpr int kThreads = 8;
    const std::string bytes = bytesOf(64 * m_page);
    std::vector<int> outcome(kThreads, -1);
    std::atomic<int> ready { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        QVERIFY(writeFile(path(("t" + std::to_string(t)).c_str()), bytes));
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const std::string file = path(("t" + std::to_string(t)).c_str());
            const FileDescriptor fd = FileDescriptor::openForReading(file);
            const MappedFile mapped = MappedFile::map(fd, bytes.size());
            ++ready;
            while (ready.load() < kThreads)
                std::this_thread::yield();
            const bool cut = t % 2 == 0;
            if (cut && ::truncate(file.c_str(), off_t(m_page)) != 0)
                return;
            std::size_t same = 0;
            for (std::size_t at = 0; at < bytes.size(); at += 61)
                same += readByte(mapped.data(), at) == bytes[at] ? 1 : 0;
            const bool whole = same == (bytes.size() + 60) / 61;
            outcome[std::size_t(t)] = mapped.isMapped() && mapped.damaged() == cut && whole != cut ? 1 : 0;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(outcome, std::vector<int>(kThreads, 1));
}

void MappedFileTest::anotherSigbusStillEndsTheProcess()
{
    // The handler is in place once a mapping has been made; a mapping of
    // someone else's that faults is none of its business.
    const std::string bytes = bytesOf(3 * m_page);
    QVERIFY(writeFile(path("d.txt"), bytes));
    const FileDescriptor fd = FileDescriptor::openForReading(path("d.txt"));
    const MappedFile ours = MappedFile::map(fd, bytes.size());
    QVERIFY(ours.isMapped());
    void* theirs = ::mmap(nullptr, bytes.size(), PROT_READ, MAP_PRIVATE, fd.get(), 0);
    QVERIFY(theirs != MAP_FAILED);
    QCOMPARE(::truncate(path("d.txt").c_str(), 0), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const rlimit noCore { 0, 0 };
        ::setrlimit(RLIMIT_CORE, &noCore);
        (void)readByte(static_cast<const char*>(theirs), 2 * m_page);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    ::munmap(theirs, bytes.size());
    // The read never came back: the process ended by the signal, or by the
    // handler that was there first (a sanitizer's aborts, or exits).
    QVERIFY2(!(WIFEXITED(status) && WEXITSTATUS(status) == 0), qPrintable(QString::number(status)));
    QVERIFY(!ours.damaged());
}

int main(int argc, char** argv)
{
    // The child that faults on purpose ends through Qt Test's crash handler,
    // which would otherwise start a debugger on it for a stack trace.
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    qputenv("QTEST_DISABLE_CORE_DUMP", "1");
    QCoreApplication app(argc, argv);
    MappedFileTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "mapped_file_test.moc"
