#include "platform/BoundedFileRead.h"

#include <new>

#if ! JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform
{
#if JUCE_WINDOWS
bool isRegularFile (const juce::File& file)
{
    return file.existsAsFile();
}

bool isRegularFileOfAtMost (const juce::File& file, size_t maxBytes)
{
    return file.existsAsFile() && file.getSize() >= 0 && (juce::uint64) file.getSize() <= (juce::uint64) maxBytes;
}

FileReadResult readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& data)
{
    data.reset();

    if (! file.exists())
        return FileReadResult::missing;

    if (! file.existsAsFile())
        return FileReadResult::notRegularFile;

    if (file.getSize() < 0 || (juce::uint64) file.getSize() > (juce::uint64) maxBytes)
        return FileReadResult::tooLarge;

    try
    {
        juce::FileInputStream in (file);

        if (! in.openedOk())
            return FileReadResult::readFailed;

        // The file may have grown since its size was taken: read one byte more than allowed.
        juce::MemoryBlock bytes;
        const auto got = in.readIntoMemoryBlock (bytes, (ssize_t) maxBytes + 1);

        if (got > maxBytes)
            return FileReadResult::tooLarge;

        data = std::move (bytes);
        return FileReadResult::ok;
    }
    catch (const std::bad_alloc&)
    {
        data.reset();
        return FileReadResult::readFailed;
    }
}
#else
bool isRegularFile (const juce::File& file)
{
    struct stat info;
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

namespace
{
// The same three checks before opening (on the path) and after (on the descriptor).
FileReadResult checkFileInfo (const struct stat& info, size_t maxBytes)
{
    if (! S_ISREG (info.st_mode))
        return FileReadResult::notRegularFile;

    if (info.st_size < 0 || (juce::uint64) info.st_size > (juce::uint64) maxBytes)
        return FileReadResult::tooLarge;

    return FileReadResult::ok;
}

FileReadResult checkPath (const juce::String& path, size_t maxBytes)
{
    struct stat info;

    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0)
        return FileReadResult::missing;

    return checkFileInfo (info, maxBytes);
}

FileReadResult checkOpenedFile (int fd, size_t maxBytes, size_t& statedSize)
{
    struct stat info;

    if (::fstat (fd, &info) != 0)
        return FileReadResult::readFailed;

    statedSize = (size_t) juce::jmax ((off_t) 0, info.st_size);
    return checkFileInfo (info, maxBytes);
}

// Reads to the end. One byte more than the stated size shows a file that grew while it was
// read; the buffer grows up to one byte past maxBytes, which tells a file that is too large.
FileReadResult readToEnd (int fd, size_t statedSize, size_t maxBytes, juce::MemoryBlock& data)
{
    juce::MemoryBlock bytes (statedSize + 1, false);
    size_t total = 0;

    for (;;)
    {
        if (total == bytes.getSize())
        {
            if (total > maxBytes)
                return FileReadResult::tooLarge;

            bytes.setSize (std::min (maxBytes + 1, total * 2 + 1), false);
        }

        const auto got = ::read (fd, static_cast<char*> (bytes.getData()) + total, bytes.getSize() - total);

        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
            return FileReadResult::readFailed;

        if (got == 0)
            break;

        total += (size_t) got;
    }

    if (total > maxBytes)
        return FileReadResult::tooLarge;

    bytes.setSize (total, false);
    data = std::move (bytes);
    return FileReadResult::ok;
}
} // namespace

bool isRegularFileOfAtMost (const juce::File& file, size_t maxBytes)
{
    return checkPath (file.getFullPathName(), maxBytes) == FileReadResult::ok;
}

FileReadResult readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& data)
{
    data.reset();
    const auto path = file.getFullPathName();
    auto result = checkPath (path, maxBytes);

    if (result != FileReadResult::ok)
        return result;

    // O_NONBLOCK: should the path be swapped for a pipe after the check, open does not wait
    // for a writer; the descriptor's own type is checked again below.
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
        return FileReadResult::readFailed;

    try
    {
        size_t statedSize = 0;
        result = checkOpenedFile (fd, maxBytes, statedSize);

        if (result == FileReadResult::ok)
            result = readToEnd (fd, statedSize, maxBytes, data);
    }
    catch (const std::bad_alloc&)
    {
        result = FileReadResult::readFailed;
    }

    ::close (fd);

    if (result != FileReadResult::ok)
        data.reset();

    return result;
}
#endif
} // namespace platform
