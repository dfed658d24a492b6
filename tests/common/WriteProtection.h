#pragma once

#include <juce_core/juce_core.h>

#if JUCE_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace testsupport
{
// Makes a folder refuse every new, renamed or removed entry until it ends, also for the
// superuser (the file system's immutable flag then, plain permissions otherwise), so that
// writes, moves to the trash and deletes inside it fail the way a read-only folder fails.
// isActive() is false where neither works; tests skip then.
class FolderWriteProtection
{
public:
    explicit FolderWriteProtection (const juce::File& folderToProtect)
        : folder (folderToProtect)
    {
#if JUCE_LINUX
        if (::geteuid() == 0)
            active = setImmutable (true);
        else
            active = ::chmod (path(), 0555) == 0;
#endif
    }

    ~FolderWriteProtection()
    {
#if JUCE_LINUX
        if (active)
        {
            if (::geteuid() == 0)
                setImmutable (false);
            else
                ::chmod (path(), 0755);
        }
#endif
    }

    bool isActive() const noexcept { return active; }

private:
    const char* path() const { return folder.getFullPathName().toRawUTF8(); }

#if JUCE_LINUX
    bool setImmutable (bool on) const
    {
        const int fd = ::open (path(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        if (fd < 0)
            return false;

        int flags = 0;
        bool ok = ::ioctl (fd, FS_IOC_GETFLAGS, &flags) == 0;

        if (ok)
        {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
        }

        ::close (fd);
        return ok;
    }
#endif

    const juce::File folder;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE (FolderWriteProtection)
};
} // namespace testsupport
