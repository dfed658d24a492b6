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

FileReadResult readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& data)
{
    data.reset();
    const auto path = file.getFullPathName();
    struct stat info;

    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0)
        return FileReadResult::missing;

    if (! S_ISREG (info.st_mode))
        return FileReadResult::notRegularFile;

    if (info.st_size < 0 || (juce::uint64) info.st_size > (juce::uint64) maxBytes)
        return FileReadResult::tooLarge;

    // O_NONBLOCK: should the path be swapped for a pipe after the check, open does not wait
    // for a writer; the descriptor's own type is checked again below.
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
        return FileReadResult::readFailed;

    auto result = FileReadResult::ok;

    try
    {
        if (::fstat (fd, &info) != 0)
            result = FileReadResult::readFailed;
        else if (! S_ISREG (info.st_mode))
            result = FileReadResult::notRegularFile;
        else if (info.st_size < 0 || (juce::uint64) info.st_size > (juce::uint64) maxBytes)
            result = FileReadResult::tooLarge;
        else
        {
            // One byte more than the stated size shows a file that grew while it was read.
            juce::MemoryBlock bytes ((size_t) info.st_size + 1, false);
            size_t total = 0;

            for (;;)
            {
                if (total == bytes.getSize())
                {
                    if (total > maxBytes)
                    {
                        result = FileReadResult::tooLarge;
                        break;
                    }

                    bytes.setSize (std::min (maxBytes + 1, total * 2 + 1), false);
                }

                const auto got = ::read (fd, static_cast<char*> (bytes.getData()) + total, bytes.getSize() - total);

                if (got < 0 && errno == EINTR)
                    continue;

                if (got < 0)
                {
                    result = FileReadResult::readFailed;
                    break;
                }

                if (got == 0)
                    break;

                total += (size_t) got;
            }

            if (result == FileReadResult::ok && total > maxBytes)
                result = FileReadResult::tooLarge;

            if (result == FileReadResult::ok)
            {
                bytes.setSize (total, false);
                data = std::move (bytes);
            }
        }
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
