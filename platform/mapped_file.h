#pragma once

#include <cstddef>

namespace tavo {

class FileDescriptor;

// An open file's bytes mapped read-only, for a search that reads each byte
// once and would otherwise pay the kernel's copy of it out of the page cache.
//
// A plain mapping of a file that is cut short under it raises SIGBUS at the
// first read past the new end, which ends the process. Here that read is
// caught: the pages from the faulting one to the mapping's end are replaced
// by zeros, `damaged()` turns true and the read goes on; the reader asks
// `damaged()` before it believes what it read. Only a fault inside a mapping
// of this class is taken; any other SIGBUS goes to the handler that was
// there before, or ends the process as it would have.
//
// Any thread may map and read; each mapping is read by whoever holds it.
// At most kMaxMappings exist at once; past that `map` gives none, as it does
// when the kernel refuses, and the caller reads the file another way.
class MappedFile {
public:
    static constexpr int kMaxMappings = 64;

    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The first `size` bytes of the open file; not mapped when `size` is 0
    // or the mapping cannot be made (errno set by the kernel's refusal).
    // At least a page of zeros follows the bytes, so that a vector load
    // that reaches a little past the end reads nothing it should not.
    static MappedFile map(const FileDescriptor& file, std::size_t size);

    // The kernel's page: a file cut short within its last page reads zeros
    // there without a fault.
    static std::size_t pageSize();

    bool isMapped() const { return m_base != nullptr; }
    const char* data() const { return m_base; }
    std::size_t size() const { return m_size; }

    // A read went past the file's end since the mapping was made: the file
    // shrank, and the bytes from the page of that read on are zeros.
    bool damaged() const;

private:
    void release();

    char* m_base = nullptr;
    std::size_t m_size = 0;
    std::size_t m_length = 0; // of the whole reservation, the zeros after it included
    int m_slot = -1;
};

} // namespace tavo
