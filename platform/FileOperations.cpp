#include "platform/FileOperations.h"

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
bool isExistingPlainFile (const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty())
        return false;

   #if JUCE_WINDOWS
    const auto attributes = GetFileAttributesW (path.toWideCharPointer());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
   #else
    struct stat info;
    return ::stat (path.toRawUTF8(), &info) == 0 && ! S_ISDIR (info.st_mode);
   #endif
}

#if ! JUCE_WINDOWS
static bool writeAll (int fd, const char* data, ssize_t size)
{
    while (size > 0)
    {
        const auto written = ::write (fd, data, (size_t) size);

        if (written < 0)
        {
            if (errno == EINTR)
                continue;

            return false;
        }

        data += written;
        size -= written;
    }

    return true;
}
#endif

bool copyFileWithoutOverwriting (const juce::File& source, const juce::File& target)
{
    if (! isExistingPlainFile (source) || target.getFullPathName().isEmpty())
        return false;

   #if JUCE_WINDOWS
    return CopyFileW (source.getFullPathName().toWideCharPointer(),
                      target.getFullPathName().toWideCharPointer(), TRUE) != 0;
   #else
    const int in = ::open (source.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);

    if (in < 0)
        return false;

    const int out = ::open (target.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

    if (out < 0)
    {
        ::close (in);
        return false;
    }

    bool ok = true;
    char chunk[65536];

    for (;;)
    {
        const auto got = ::read (in, chunk, sizeof (chunk));

        if (got == 0)
            break;

        if (got < 0)
        {
            if (errno == EINTR)
                continue;

            ok = false;
            break;
        }

        if (! writeAll (out, chunk, got))
        {
            ok = false;
            break;
        }
    }

    ::close (in);

    if (::close (out) != 0)
        ok = false;

    // A half-written copy is worse than none: the target did not exist before.
    if (! ok)
        ::unlink (target.getFullPathName().toRawUTF8());

    return ok;
   #endif
}
} // namespace platform
