#include "platform/mapped_file.h"

#include "platform/file_descriptor.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace tavo {

namespace {

// A mapping the SIGBUS handler may repair. The handler reads these without
// a lock (it may interrupt a thread that holds one): a slot is in use from
// the moment its `begin` is set until it is cleared, before the unmapping.
struct GuardedRange {
    std::atomic<char*> begin { nullptr };
    std::atomic<char*> end { nullptr }; // of the file's pages, the zeros after them not included
    std::atomic<bool> damaged { false };
    std::atomic<bool> taken { false };
};

GuardedRange g_ranges[MappedFile::kMaxMappings];
struct sigaction g_previous = {};
std::size_t g_pageSize = 4096;

// What the process would have done without us: the handler that was there,
// or the default action (the end of the process, with a core).
void passOn(int signal, siginfo_t* info, void* context)
{
    // A handler of one use expects the default action back once it runs, as
    // the kernel would have set it (Qt Test's, which returns from a fault).
    if ((unsigned(g_previous.sa_flags) & unsigned(SA_RESETHAND)) != 0) {
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
    }
    if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
        g_previous.sa_sigaction(signal, info, context);
        return;
    }
    if ((g_previous.sa_flags & SA_SIGINFO) == 0 && g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
        return;
    }
    // A sent SIGBUS that was ignored stays ignored; a fault cannot be.
    if (info->si_code <= 0 && g_previous.sa_handler == SIG_IGN)
        return;
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // A fault comes again when the read is retried on return; a sent signal
    // is sent again, and arrives once this handler has returned.
    if (info->si_code <= 0)
        raise(signal);
}

void onBusError(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    char* const at = static_cast<char*>(info->si_addr);
    // si_code > 0: raised by the kernel for this thread's read, not sent.
    if (info->si_code > 0) {
        for (GuardedRange& range : g_ranges) {
            char* const begin = range.begin.load(std::memory_order_acquire);
            char* const end = range.end.load(std::memory_order_acquire);
            if (begin == nullptr || at < begin || at >= end)
                continue;
            // Zeros in place of the pages from the faulting one on; the read
            // that faulted is retried on them when the handler returns.
            char* const page = begin + (std::size_t(at - begin) & ~(g_pageSize - 1));
            void* zeros = ::mmap(page, std::size_t(end - page), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
            if (zeros == MAP_FAILED)
                break;
            range.damaged.store(true, std::memory_order_release);
            errno = savedErrno;
            return;
        }
    }
    errno = savedErrno;
    passOn(signal, info, context);
}

bool handlerInstalled()
{
    static const bool installed = [] {
        g_pageSize = MappedFile::pageSize();
        if (sigaction(SIGBUS, nullptr, &g_previous) != 0)
            return false;
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, nullptr) == 0;
    }();
    return installed;
}

int takeSlot()
{
    for (int i = 0; i < MappedFile::kMaxMappings; ++i) {
        bool expected = false;
        if (g_ranges[i].taken.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
            return i;
    }
    return -1;
}

} // namespace

MappedFile MappedFile::map(const FileDescriptor& file, std::size_t size)
{
    MappedFile mapped;
    if (size == 0 || !file.isOpen() || !handlerInstalled())
        return mapped;
    const std::size_t page = g_pageSize;
    const std::size_t filePages = (size + page - 1) / page * page;
    const std::size_t length = filePages + page;
    const int slot = takeSlot();
    if (slot < 0) {
        errno = EMFILE;
        return mapped;
    }
    // Reserved whole first, so that the page after the file's is zeros of
    // our own, not whatever the kernel would place there; at a multiple of
    // 2 MiB, so that the kernel can map the page cache's large pages whole
    // (a search of 141 MB took 300 faults instead of 2,300).
    const std::size_t align = std::size_t(2) << 20;
    void* base = MAP_FAILED;
    if (void* reserved = ::mmap(nullptr, length + align, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0); reserved != MAP_FAILED) {
        char* const start = static_cast<char*>(reserved);
        const std::size_t skip = (align - reinterpret_cast<std::uintptr_t>(start) % align) % align;
        if (skip > 0)
            ::munmap(start, skip);
        ::munmap(start + skip + length, align - skip);
        base = start + skip;
        if (::mmap(base, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, file.get(), 0) == MAP_FAILED) {
            const int why = errno;
            ::munmap(base, length);
            errno = why;
            base = MAP_FAILED;
        }
    }
    if (base == MAP_FAILED) {
        g_ranges[slot].taken.store(false, std::memory_order_release);
        return mapped;
    }
    GuardedRange& range = g_ranges[slot];
    range.damaged.store(false, std::memory_order_relaxed);
    range.end.store(static_cast<char*>(base) + filePages, std::memory_order_release);
    range.begin.store(static_cast<char*>(base), std::memory_order_release);
    mapped.m_base = static_cast<char*>(base);
    mapped.m_size = size;
    mapped.m_length = length;
    mapped.m_slot = slot;
    return mapped;
}

MappedFile::~MappedFile()
{
    release();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_base(other.m_base)
    , m_size(other.m_size)
    , m_length(other.m_length)
    , m_slot(other.m_slot)
{
    other.m_base = nullptr;
    other.m_slot = -1;
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        release();
        m_base = other.m_base;
        m_size = other.m_size;
        m_length = other.m_length;
        m_slot = other.m_slot;
        other.m_base = nullptr;
        other.m_slot = -1;
    }
    return *this;
}

std::size_t MappedFile::pageSize()
{
    static const auto size = std::size_t(sysconf(_SC_PAGESIZE));
    return size;
}

bool MappedFile::damaged() const
{
    return m_slot >= 0 && g_ranges[m_slot].damaged.load(std::memory_order_acquire);
}

void MappedFile::release()
{
    if (m_slot < 0)
        return;
    GuardedRange& range = g_ranges[m_slot];
    // Out of the handler's sight before the addresses can be given to another mapping.
    range.begin.store(nullptr, std::memory_order_release);
    range.end.store(nullptr, std::memory_order_release);
    ::munmap(m_base, m_length);
    range.taken.store(false, std::memory_order_release);
    m_base = nullptr;
    m_size = 0;
    m_slot = -1;
}

} // namespace tavo
