#pragma once

// Root passes by a file's mode bits through two capabilities, so a test of a
// read-only folder would prove nothing when the suite runs as root (as CI
// does). These take them away from the test for a while.

#include <linux/capability.h>
#include <sys/syscall.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace support {

// While it lives, the calling thread is refused what the mode bits refuse,
// root or not: CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH leave its effective
// set (they stay permitted, and come back at the end). Capabilities belong
// to a thread: only this one is lowered, not the threads Qt may run.
class ModeBitsApply {
public:
    ModeBitsApply()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = { m_saved[0], m_saved[1] };
        for (const int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH })
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~ModeBitsApply()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    ModeBitsApply(const ModeBitsApply&) = delete;
    ModeBitsApply& operator=(const ModeBitsApply&) = delete;

private:
    __user_cap_header_struct m_header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct m_saved[2] {};
    bool m_lowered = false;
};

// Whether the calling thread can create a file in the folder: the one way to
// know that its mode bits hold here (a file system may ignore them, or the
// capabilities may not have been lowered). Leaves nothing behind.
inline bool canCreateIn(const std::string& folder)
{
    const std::string probe = folder + "/.probe-of-the-mode-bits";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace support
