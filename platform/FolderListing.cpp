#include "platform/FolderListing.h"

#include <cstring>

#if ! JUCE_WINDOWS
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace platform
{
bool isWellFormedUtf8 (const char* bytes, size_t length)
{
    // The toolkit's CharPointer_UTF8::isValidString lets overlong forms and surrogates through;
    // an overlong NUL (C0 80) still ends the decoded length early. So the ranges are checked
    // here, byte by byte, as the UTF-8 definition gives them.
    const auto* s = reinterpret_cast<const unsigned char*> (bytes);
    size_t i = 0;

    while (i < length)
    {
        const auto lead = s[i];

        if (lead < 0x80)
        {
            if (lead == 0)
                return false;

            ++i;
            continue;
        }

        size_t extra = 0;
        unsigned char low = 0x80, high = 0xbf; // allowed range of the first continuation byte

        if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            extra = 2;
            low = lead == 0xe0 ? 0xa0 : 0x80;  // overlong below U+0800
            high = lead == 0xed ? 0x9f : 0xbf; // surrogates U+D800..U+DFFF
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            extra = 3;
            low = lead == 0xf0 ? 0x90 : 0x80;  // overlong below U+10000
            high = lead == 0xf4 ? 0x8f : 0xbf; // beyond U+10FFFF
        }
        else
        {
            return false; // a continuation byte, C0, C1 or F5..FF
        }

        if (length - i <= extra)
            return false;

        if (s[i + 1] < low || s[i + 1] > high)
            return false;

        for (size_t k = 2; k <= extra; ++k)
            if ((s[i + k] & 0xc0) != 0x80)
                return false;

        i += extra + 1;
    }

    return true;
}

bool stringFromFileSystem (const char* bytes, juce::String& name)
{
    name = {};

    if (bytes == nullptr || ! isWellFormedUtf8 (bytes, std::strlen (bytes)))
        return false;

    name = juce::String (juce::CharPointer_UTF8 (bytes));
    return true;
}

juce::Array<FolderEntry> listFolder (const juce::File& folder, bool* couldRead)
{
    juce::Array<FolderEntry> entries;
    const auto path = folder.getFullPathName();

    if (couldRead != nullptr)
        *couldRead = false;

    // An empty path would list the working folder.
    if (path.isEmpty())
        return entries;

#if JUCE_WINDOWS
    // Names come as UTF-16 there, which the toolkit converts safely.
    if (! folder.isDirectory())
        return entries;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories,
                                                            juce::File::FollowSymlinks::no))
        entries.add ({ entry.getFile(), entry.isDirectory(), entry.getFile().isSymbolicLink() });

    if (couldRead != nullptr)
        *couldRead = true;
#else
    DIR* dir = ::opendir (path.toRawUTF8());

    if (dir == nullptr)
        return entries;

    const auto parent = juce::File::addTrailingSeparator (path);

    for (;;)
    {
        errno = 0;
        auto* entry = ::readdir (dir);

        if (entry == nullptr)
        {
            if (couldRead != nullptr)
                *couldRead = (errno == 0);

            break;
        }

        if (std::strcmp (entry->d_name, ".") == 0 || std::strcmp (entry->d_name, "..") == 0)
            continue;

        juce::String name;

        if (! stringFromFileSystem (entry->d_name, name))
            continue;

        FolderEntry found;
        found.file = juce::File::createFileWithoutCheckingPath (parent + name);

        // As the toolkit's own listing: a link counts as what it leads to.
        const auto childPath = found.file.getFullPathName();
        struct stat info;
        found.isFolder = ::stat (childPath.toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode);
        found.isLink = ::lstat (childPath.toRawUTF8(), &info) == 0 && S_ISLNK (info.st_mode);
        entries.add (found);
    }

    ::closedir (dir);
#endif

    return entries;
}
} // namespace platform
