#include "platform/OpenWithDefaultApp.h"

#if JUCE_WINDOWS
#include <windows.h>
#include <shellapi.h>
#else
#include <sys/stat.h>
#endif

#include <algorithm>
#include <memory>
#include <vector>

namespace platform
{
bool isExecutableFile (const juce::File& file)
{
#if JUCE_WINDOWS
    const auto extension = file.getFileExtension().toLowerCase();
    return extension == ".exe" || extension == ".com" || extension == ".bat" || extension == ".cmd"
           || extension == ".msi" || extension == ".lnk" || extension == ".scr" || extension == ".ps1";
#else
    struct stat info
    {};

    // stat follows a symbolic link, so a link to a program counts as the program.
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return false;

    return (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
#endif
}

bool openWithDefaultApplication (const juce::File& document)
{
    if (! document.existsAsFile() || isExecutableFile (document))
        return false;

#if JUCE_WINDOWS
    const auto result = (INT_PTR) ShellExecuteW (nullptr, L"open", document.getFullPathName().toWideCharPointer(),
                                                 nullptr, nullptr, SW_SHOWNORMAL);
    return result > 32;
#else
    // Openers still running are kept so that finished ones can be reaped (isRunning waits for
    // them without blocking) instead of lingering as zombies.
    static std::vector<std::unique_ptr<juce::ChildProcess>> openers;

    openers.erase (std::remove_if (openers.begin(), openers.end(),
                                   [] (const std::unique_ptr<juce::ChildProcess>& p) { return ! p->isRunning(); }),
                   openers.end());

    auto opener = std::make_unique<juce::ChildProcess>();

    // An argument list, so no shell ever parses the path; it is absolute, so never an option.
    if (! opener->start (juce::StringArray { "xdg-open", document.getFullPathName() }, 0))
        return false;

    openers.push_back (std::move (opener));
    return true;
#endif
}
} // namespace platform
