/*
 * Takes and releases an exclusive lock on a file by polling a non-blocking system call until it
 * succeeds, fails for good or the wait is over. The open handle or descriptor is stored only once
 * the lock is held, so exit() has nothing to do after a failed enter(), and the destructor can
 * call it in either case. The lock file itself stays on disk: deleting it could let two processes
 * lock different files under one name.
 */
#include "platform/FileLock.h"

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform
{
namespace
{
constexpr int pollMilliseconds = 5;
}

FileLock::FileLock (const juce::File& lockFile) : file (lockFile) {}

FileLock::~FileLock()
{
    exit();
}

#if JUCE_WINDOWS

FileLock::Result FileLock::enter (int maxWaitMilliseconds)
{
    // A lock still held from an earlier call is given up first, so entering twice neither leaks
    // the handle nor nests.
    exit();

    const auto h = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);

    if (h == INVALID_HANDLE_VALUE)
        return Result::unavailable;

    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, maxWaitMilliseconds);

    for (;;)
    {
        // The zeroed structure puts the locked range at offset 0, one byte long. A range may lie
        // past the end of the file, so an empty file will do, and exit() must name the same range.
        OVERLAPPED whole {};

        if (LockFileEx (h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole))
        {
            handle = h;
            return Result::entered;
        }

        const auto error = GetLastError();

        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING)
        {
            CloseHandle (h);
            return Result::unavailable;
        }

        if (juce::Time::getMillisecondCounter() >= end)
        {
            CloseHandle (h);
            return Result::busy;
        }

        juce::Thread::sleep (pollMilliseconds);
    }
}

void FileLock::exit()
{
    if (handle != nullptr)
    {
        OVERLAPPED whole {};
        UnlockFileEx (handle, 0, 1, 0, &whole);
        CloseHandle (handle);
        handle = nullptr;
    }
}

#else

// Closing any descriptor of a file drops the process's record locks on it, so while the lock is
// held nothing else in this process may open and close the lock file.
FileLock::Result FileLock::enter (int maxWaitMilliseconds)
{
    exit();

    // O_NOFOLLOW: a link planted under the name is never followed; O_NONBLOCK: a named pipe
    // there does not wait for a writer (and is refused below).
    const int f = ::open (file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);

    if (f < 0)
        return Result::unavailable;

    struct stat info;

    if (::fstat (f, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (f);
        return Result::unavailable;
    }

    // A negative wait counts as 0. The time is tested after a try, so 0 still makes one; 10 tries
    // at about 0, 5 and 10 ms.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, maxWaitMilliseconds);

    for (;;)
    {
        // Start and length stay 0, which for a record lock means the whole file, however long it
        // grows.
        struct flock whole = {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;

        if (::fcntl (f, F_SETLK, &whole) == 0)
        {
            fd = f;
            return Result::entered;
        }

        if (errno == EINTR)
            continue;

        // POSIX lets a system report a conflicting lock with either of these codes; another error
        // would not go away by waiting.
        if (errno != EACCES && errno != EAGAIN)
        {
            ::close (f);
            return Result::unavailable;
        }

        if (juce::Time::getMillisecondCounter() >= end)
        {
            ::close (f);
            return Result::busy;
        }

        juce::Thread::sleep (pollMilliseconds);
    }
}

void FileLock::exit()
{
    if (fd >= 0)
    {
        // Closing the descriptor releases the record lock.
        ::close (fd);
        fd = -1;
    }
}

#endif
} // namespace platform
