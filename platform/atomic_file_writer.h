#pragma once

#include "platform/file_descriptor.h"

#include <functional>
#include <string>
#include <sys/types.h>

namespace tavo {

// Writes a file under a temporary name in its own folder and renames it into
// place at commit(), so that a symbolic or hard link at the path is replaced,
// never written through, and a crash or a failure leaves whatever was there
// before and no temporary file behind.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter() { abandon(); }
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Makes the temporary file. 0, or the errno that stops it: EISDIR for a
    // folder at `path`, EACCES for a regular file there without the
    // owner-write bit (refused even for root), or what creating the
    // temporary file gave. The new file gets the replaced regular file's
    // permission bits, else (or always, without `keepMode`) those of a
    // newly created file; the caller may change them, and the time, on
    // file() before commit().
    int open(const std::string& path, bool keepMode = true);
    bool isOpen() const { return m_fd.isOpen(); }
    const FileDescriptor& file() const { return m_fd; }

    // Flushes the file to the disk and renames it over `path`. 0, or the
    // errno of the step that failed; the temporary file is removed then.
    int commit();
    // Closes and removes the temporary file; `path` stays as it was.
    void abandon();

    // For tests of a failing commit: called with the temporary file's path
    // as commit() begins; a non-zero errno it returns stands for the failure
    // of the commit's first step. Empty (the default) for none.
    using CommitFault = std::function<int(const std::string& temporary)>;
    static void setCommitFault(CommitFault fault);

private:
    FileDescriptor m_fd;
    std::string m_path;
    std::string m_temporary;
};

} // namespace tavo
