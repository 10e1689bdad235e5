// A folder listing that runs out of memory part way: it throws and leaves
// no folder open. A suite of its own, for it replaces the program's
// operator new to fail on cue.

#include "platform/folder_listing.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

// Allocations left before the next one fails; negative: none fails.
long g_allocationsBeforeFailure = -1;

std::size_t openDescriptors()
{
    const long before = g_allocationsBeforeFailure;
    g_allocationsBeforeFailure = -1;
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    g_allocationsBeforeFailure = before;
    return count;
}

} // namespace

void* operator new(std::size_t size)
{
    if (g_allocationsBeforeFailure == 0)
        throw std::bad_alloc();
    if (g_allocationsBeforeFailure > 0)
        --g_allocationsBeforeFailure;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

class FolderListingAllocTest : public QObject {
    Q_OBJECT
private slots:
    void failedAllocationClosesTheFolder();
};

void FolderListingAllocTest::failedAllocationClosesTheFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Names past the short-string buffer: each entry allocates.
    for (const char* name :
        { "FIRST-LONG-NAME-OF-A-LIST.LST", "SECOND-LONG-NAME-OF-A-LIST.LST", "THIRD-LONG-NAME-OF-A-LIST.LST" }) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    const std::size_t open = openDescriptors();
    int failures = 0;
    // Each allocation of the listing fails in turn, until one listing needs no more.
    for (long allowed = 0;; ++allowed) {
        g_allocationsBeforeFailure = allowed;
        bool threw = false;
        std::size_t listed = 0;
        try {
            listed = tavo::listFolder(folder).size();
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        g_allocationsBeforeFailure = -1;
        QCOMPARE(openDescriptors(), open);
        if (!threw) {
            QCOMPARE(listed, std::size_t(3));
            break;
        }
        ++failures;
    }
    QVERIFY(failures >= 3);
}

QTEST_APPLESS_MAIN(FolderListingAllocTest)
#include "folder_listing_alloc_test.moc"
