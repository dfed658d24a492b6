#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace testsupport
{
// File names a Linux file system takes that are no well-formed UTF-8. Each invalid part sits
// before a long run of letters: a string sized by decoding but filled by copying the raw bytes
// then overruns its buffer by far more than the allocator's slack.
struct InvalidName
{
    const char* what;
    std::string bytes; // without the extension
};

inline std::vector<InvalidName> invalidNames()
{
    const std::string tail (200, 'A');

    return {
        { "lone continuation byte", std::string ("x\x80") + tail },
        { "continuation byte first", std::string ("\xbf") + tail },
        { "lead byte without continuation", std::string ("x\xc3(") + tail },
        { "truncated three-byte sequence", std::string ("x\xe2\x82") + tail },
        { "overlong NUL", std::string ("x\xc0\x80") + tail },
        { "overlong slash", std::string ("x\xe0\x80\xaf") + tail },
        { "UTF-16 surrogate", std::string ("x\xed\xa0\x80") + tail },
        { "beyond U+10FFFF", std::string ("x\xf4\x90\x80\x80") + tail },
        { "five-byte lead", std::string ("x\xf8\x88\x80\x80\x80") + tail },
        { "bytes FE FF", std::string ("x\xfe\xff") + tail },
        { "lead byte at the end", std::string (tail) + "\xe2" },
    };
}

} // namespace testsupport

// Making and checking such names takes the POSIX calls: Windows keeps names in UTF-16.
#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport
{
inline std::string rawPath (const juce::File& folder, const std::string& name)
{
    return folder.getFullPathName().toStdString() + "/" + name;
}

// Creates a file under a raw byte name; the toolkit's File cannot name it.
inline bool addRawFile (const juce::File& folder, const std::string& name, const std::string& content = "preset")
{
    const int fd = ::open (rawPath (folder, name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

    if (fd < 0)
        return false;

    const bool ok = ::write (fd, content.data(), content.size()) == (ssize_t) content.size();
    return ::close (fd) == 0 && ok;
}

inline bool addRawFolder (const juce::File& folder, const std::string& name)
{
    return ::mkdir (rawPath (folder, name).c_str(), 0755) == 0;
}

inline bool rawExists (const juce::File& folder, const std::string& name)
{
    struct stat info;
    return ::lstat (rawPath (folder, name).c_str(), &info) == 0;
}

// Removes a folder and everything below it by raw names, links not followed: the toolkit's
// own recursive delete lists folders through the same string constructor.
inline void removeRawTree (const juce::File& folder)
{
    // clang-format off
    ::nftw (folder.getFullPathName().toRawUTF8(), [] (const char* path, const struct stat*, int type, struct FTW*)
    {
            // clang-format on
            // Going on after a failure removes as much as can be removed.
            (void) (type == FTW_DP ? ::rmdir (path) : ::unlink (path));
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}
} // namespace testsupport
#endif
