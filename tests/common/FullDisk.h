#pragma once

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS
#include <csignal>
#include <sys/resource.h>
#endif

namespace testsupport
{
// Makes every file this process writes stop growing at bytesThatFit bytes until it ends: a
// write past that size fails (EFBIG) the way a write to a full disk fails, for the toolkit's
// file calls as for the program's own, and without mounting a small file system. Files already
// larger stay readable and replaceable. isActive() is false where the limit cannot be set
// (Windows); tests skip then.
class FullDisk
{
public:
    explicit FullDisk (size_t bytesThatFit)
    {
#if ! JUCE_WINDOWS
        // Without this the kernel ends the process at the first write past the limit.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);

        if (::getrlimit (RLIMIT_FSIZE, &previous) == 0)
        {
            auto limited = previous;
            limited.rlim_cur = (rlim_t) bytesThatFit;
            active = ::setrlimit (RLIMIT_FSIZE, &limited) == 0;
        }
#else
        juce::ignoreUnused (bytesThatFit);
#endif
    }

    ~FullDisk()
    {
#if ! JUCE_WINDOWS
        if (active)
            ::setrlimit (RLIMIT_FSIZE, &previous);

        std::signal (SIGXFSZ, previousHandler);
#endif
    }

    bool isActive() const noexcept { return active; }

private:
#if ! JUCE_WINDOWS
    struct rlimit previous
    {};
    void (*previousHandler) (int) = SIG_DFL;
#endif
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE (FullDisk)
};
} // namespace testsupport
