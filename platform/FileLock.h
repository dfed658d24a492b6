#pragma once

#include <juce_core/juce_core.h>

// An exclusive lock between processes, kept on a file the caller chooses (beside the data it
// guards, in the user's own folder, so no other user can take it first). On Linux a POSIX
// record lock, on Windows a byte-range lock: both end with the process that holds them, so a
// process that dies never leaves the lock taken. The lock is not exclusive between two
// FileLocks of one process; callers in one process serialise on their own.
namespace platform
{
class FileLock
{
public:
    explicit FileLock (const juce::File& lockFile);
    ~FileLock();

    // clang-format off
    enum class Result
    {
        entered,    // held until exit()
        busy,       // another process holds it still after the wait
        unavailable // the lock file cannot be opened or locked at all (nothing to wait for)
    };
    // clang-format on

    // Tries to take the lock, waiting at most maxWaitMilliseconds (0: one try) while another
    // process holds it. The lock file is created when missing; a link or anything but a
    // regular file there is refused (unavailable).
    Result enter (int maxWaitMilliseconds);
    void exit();

    const juce::File& getFile() const noexcept { return file; }

private:
    const juce::File file;
#if JUCE_WINDOWS
    void* handle = nullptr;
#else
    int fd = -1;
#endif

    JUCE_DECLARE_NON_COPYABLE (FileLock)
};
} // namespace platform
