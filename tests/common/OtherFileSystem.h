#pragma once

#include <juce_core/juce_core.h>

#include "common/TemporaryHome.h"

#if JUCE_LINUX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace testsupport
{
// A folder that is the top of a file system of its own (a small tmpfs), for tests of what
// crosses file systems. As root it is mounted in a mount namespace private to the calling
// thread, so nobody else on the machine sees it and two runs never meet; the thread goes
// back to its own namespace at the end. Folders that merely look like another file system
// (/dev/shm is a plain folder of /dev in some containers) are never taken for one.
// Elsewhere isReady() is false and whyNot() says why: tests skip then.
class OtherFileSystem
{
public:
    OtherFileSystem()
    {
#if JUCE_LINUX
        if (::geteuid() != 0)
        {
            reason = "mounting a file system of its own needs root";
            return;
        }

        previousNamespace = ::open ("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);

        if (previousNamespace < 0)
        {
            reason = juce::String ("cannot open the mount namespace: ") + juce::String (std::strerror (errno));
            return;
        }

        // Private below "/": the mount must not spread back into the namespace it came from.
        if (::unshare (CLONE_NEWNS) != 0 || ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        {
            reason = juce::String ("no private mount namespace: ") + juce::String (std::strerror (errno));
            leaveNamespace();
            return;
        }

        mountPoint = makeUniqueTemporaryFolder ("q482-other-fs-");

        if (::mount ("q482-test", mountPoint.getFullPathName().toRawUTF8(), "tmpfs", MS_NOSUID | MS_NODEV,
                     "size=64m,mode=0755")
            != 0)
        {
            reason = juce::String ("cannot mount a tmpfs: ") + juce::String (std::strerror (errno));
            leaveNamespace();
            return;
        }

        mounted = true;
#else
        reason = "needs Linux mounts";
#endif
    }

    ~OtherFileSystem()
    {
#if JUCE_LINUX
        if (mounted)
            ::umount2 (mountPoint.getFullPathName().toRawUTF8(), MNT_DETACH);

        leaveNamespace();
#endif
        if (mountPoint != juce::File())
            mountPoint.deleteRecursively (false);
    }

    bool isReady() const noexcept { return mounted; }
    const juce::String& whyNot() const noexcept { return reason; }

    // The top folder of the other file system (empty and writable at the start).
    const juce::File& top() const noexcept { return mountPoint; }

private:
#if JUCE_LINUX
    void leaveNamespace()
    {
        if (previousNamespace >= 0)
        {
            ::setns (previousNamespace, CLONE_NEWNS);
            ::close (previousNamespace);
            previousNamespace = -1;
        }
    }

    int previousNamespace = -1;
#endif
    juce::File mountPoint;
    bool mounted = false;
    juce::String reason;

    JUCE_DECLARE_NON_COPYABLE (OtherFileSystem)
};
} // namespace testsupport
