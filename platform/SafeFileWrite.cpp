#include "platform/SafeFileWrite.h"
#include "platform/FileOps.h"

#include <cstring>
#include <ctime>

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform
{
namespace
{
const char* const temporaryPrefix = ".q482-";
const char* const temporarySuffix = ".tmp";
constexpr int temporaryHexDigits = 16;

// A write takes milliseconds; one whose file was last modified this long ago has ended.
constexpr int abandonedAfterSeconds = 10 * 60;

#if JUCE_WINDOWS
// On Windows the writer's open file is its own lock (see writeTemporary).
struct TemporaryHold
{
};
#else
// The writer's lock on its temporary file, from its creation until the file has its final name
// or is removed: a clean-up of interrupted writes in another instance or process leaves a file
// that is held (see removeAbandonedTemporary). A second descriptor of the file keeps the lock
// while the writing one is closed and checked.
class TemporaryHold
{
public:
    TemporaryHold() = default;
    TemporaryHold (const TemporaryHold&) = delete;
    TemporaryHold& operator= (const TemporaryHold&) = delete;
    ~TemporaryHold() { release(); }

    // A file system without locks still has the age rule of the clean-up.
    void take (int fd)
    {
        release();

        if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
            descriptor = ::fcntl (fd, F_DUPFD_CLOEXEC, 0); // a started program inherits no lock
    }

    void release()
    {
        if (descriptor >= 0)
            ::close (descriptor);

        descriptor = -1;
    }

private:
    int descriptor = -1;
};
#endif

// A name of fixed length, whatever the target's: a target name at the file systems' limit
// still has a temporary name beside it.
juce::File temporaryFileFor (const juce::File& target)
{
    juce::Random random;
    auto hex = juce::String::toHexString ((juce::int64) random.nextInt64()).paddedLeft ('0', temporaryHexDigits);
    return target.getSiblingFile (temporaryPrefix + hex.substring (0, temporaryHexDigits) + temporarySuffix);
}

#if JUCE_WINDOWS
bool writeAndFlush (HANDLE handle, const void* data, size_t size)
{
    auto* bytes = static_cast<const char*> (data);
    size_t done = 0;

    while (done < size)
    {
        const auto allowed = juce::jmin (size - done, (size_t) 1 << 30);
        DWORD written = 0;

        if (! WriteFile (handle, bytes + done, (DWORD) allowed, &written, nullptr) || written == 0)
            return false;

        done += written;
    }

    return FlushFileBuffers (handle) != 0;
}

// Creates a new temporary file beside the target holding exactly data; on false nothing is left.
// While the file is open it can be neither opened nor deleted by anyone else.
bool writeTemporary (const juce::File& target, const void* data, size_t size, juce::File& temp, TemporaryHold&)
{
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        temp = temporaryFileFor (target);
        const auto path = temp.getFullPathName();
        const auto handle = CreateFileW (path.toWideCharPointer(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);

        if (handle == INVALID_HANDLE_VALUE)
        {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;

            return false;
        }

        bool ok = writeAndFlush (handle, data, size);
        ok = (CloseHandle (handle) != 0) && ok;

        if (! ok)
            DeleteFileW (path.toWideCharPointer());

        return ok;
    }

    return false;
}
#else
// Creates a new temporary file beside the target, holds it (see TemporaryHold) and lets
// writeContent fill the open descriptor; the flush to the disk and the close are checked too.
// On false nothing is left.
template <typename WriteContent>
bool createTemporary (const juce::File& target, juce::File& temp, TemporaryHold& hold, WriteContent&& writeContent)
{
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        temp = temporaryFileFor (target);
        const auto* path = temp.getFullPathName().toRawUTF8();

        // O_EXCL: a file (or a link) already under this name is never written through.
        const int fd = ::open (path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);

        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;

            return false;
        }

        hold.take (fd);
        bool ok = writeContent (fd) && ::fsync (fd) == 0;
        ok = (::close (fd) == 0) && ok;

        if (! ok)
        {
            ::unlink (path);
            hold.release();
        }

        return ok;
    }

    return false;
}

bool writeTemporary (const juce::File& target, const void* data, size_t size, juce::File& temp, TemporaryHold& hold)
{
    struct stat info;
    const bool targetExists = ::stat (target.getFullPathName().toRawUTF8(), &info) == 0;

    // clang-format off
    return createTemporary (target, temp, hold, [&] (int fd)
    {
        // clang-format on
        return (! targetExists || ::fchmod (fd, info.st_mode & 0777) == 0) && writeAllToDescriptor (fd, data, size);
    });
}

// The rename itself reaches the disk only with the folder.
void flushFolder (const juce::File& folder)
{
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd >= 0)
    {
        ::fsync (fd);
        ::close (fd);
    }
}
#endif

void removeTemporary (const juce::File& temp)
{
#if JUCE_WINDOWS
    DeleteFileW (temp.getFullPathName().toWideCharPointer());
#else
    ::unlink (temp.getFullPathName().toRawUTF8());
#endif
}

bool isHexDigits (const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly ("0123456789abcdef");
}
} // namespace

bool isWritablePlainFile (const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty())
        return false;

#if JUCE_WINDOWS
    const auto attributes = GetFileAttributesW (path.toWideCharPointer());
    return attributes != INVALID_FILE_ATTRIBUTES
           && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
#else
    struct stat info;

    // A file without any write bit is read-only also for the superuser, who passes access().
    return ::stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode)
           && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0
           && ::access (path.toRawUTF8(), W_OK) == 0;
#endif
}

bool replaceFileContent (const juce::File& target, const void* data, size_t size)
{
    if (target.getFullPathName().isEmpty() || (target.exists() && ! isWritablePlainFile (target)))
        return false;

    juce::File temp;
    TemporaryHold hold;

    if (! writeTemporary (target, data, size, temp, hold))
        return false;

#if JUCE_WINDOWS
    const auto from = temp.getFullPathName();
    const auto to = target.getFullPathName();
    bool ok;

    if (target.existsAsFile())
        ok = ReplaceFileW (to.toWideCharPointer(), from.toWideCharPointer(), nullptr,
                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
             != 0;
    else
        ok = MoveFileExW (from.toWideCharPointer(), to.toWideCharPointer(), MOVEFILE_WRITE_THROUGH) != 0;
#else
    const bool ok = ::rename (temp.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;

    if (ok)
        flushFolder (target.getParentDirectory());
#endif

    if (! ok)
        removeTemporary (temp);

    return ok;
}

namespace
{
// Puts a finished temporary file in place only where nothing exists (the check and the step
// are one call); the temporary name is removed either way.
bool putTemporaryInPlace (const juce::File& temp, const juce::File& target)
{
    const bool ok = putInPlaceNoReplace (temp, target);
    removeTemporary (temp);

#if ! JUCE_WINDOWS
    if (ok)
        flushFolder (target.getParentDirectory());
#endif

    return ok;
}
} // namespace

bool writeNewFileContent (const juce::File& target, const void* data, size_t size)
{
    if (target.getFullPathName().isEmpty() || target.exists())
        return false;

    juce::File temp;
    TemporaryHold hold;
    return writeTemporary (target, data, size, temp, hold) && putTemporaryInPlace (temp, target);
}

bool copyToNewFile (const juce::File& source, const juce::File& target)
{
    if (source.getFullPathName().isEmpty() || target.getFullPathName().isEmpty() || target.exists())
        return false;

    juce::File temp;
    [[maybe_unused]] TemporaryHold hold; // nothing to hold on Windows

#if JUCE_WINDOWS
    if (! source.existsAsFile())
        return false;

    bool copied = false;

    for (int attempt = 0; attempt < 8 && ! copied; ++attempt)
    {
        temp = temporaryFileFor (target);
        copied = CopyFileW (source.getFullPathName().toWideCharPointer(), temp.getFullPathName().toWideCharPointer(), TRUE) != 0;

        if (! copied && GetLastError() != ERROR_FILE_EXISTS)
        {
            removeTemporary (temp); // ours: the name was free
            return false;
        }
    }

    if (! copied)
        return false;
#else
    struct stat info;
    const int in = openRegularFileForReading (source.getFullPathName().toRawUTF8(), info);

    if (in < 0)
        return false;

    // clang-format off
    const bool copied = createTemporary (target, temp, hold, [&] (int fd)
    {
        // clang-format on
        return ::fchmod (fd, info.st_mode & 0777) == 0 && copyDescriptorContent (in, fd);
    });
    ::close (in);

    if (! copied)
        return false;
#endif

    return putTemporaryInPlace (temp, target);
}

bool removeAbandonedTemporary (const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty())
        return false;

#if JUCE_WINDOWS
    const auto age = juce::Time::getCurrentTime() - file.getLastModificationTime();

    if (! file.existsAsFile() || file.isSymbolicLink() || age.inSeconds() < abandonedAfterSeconds)
        return false;

    // A file its writer still has open cannot be deleted: the writer shares nothing.
    return DeleteFileW (path.toWideCharPointer()) != 0;
#else
    const auto* rawPath = path.toRawUTF8();
    const int fd = ::open (rawPath, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
        return false;

    struct stat opened;
    struct stat named;
    bool removed = false;

    // Old, not held by a writer (a shared lock cannot be had while the writer holds its
    // exclusive one), and still the file under that name.
    if (::fstat (fd, &opened) == 0 && S_ISREG (opened.st_mode)
        && std::time (nullptr) - opened.st_mtime >= abandonedAfterSeconds && ::flock (fd, LOCK_SH | LOCK_NB) == 0
        && ::lstat (rawPath, &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        removed = ::unlink (rawPath) == 0;

    ::close (fd);
    return removed;
#endif
}

bool isTemporaryName (const juce::String& fileName)
{
    const auto prefixLength = (int) std::strlen (temporaryPrefix);

    return fileName.length() == prefixLength + temporaryHexDigits + (int) std::strlen (temporarySuffix)
           && fileName.startsWith (temporaryPrefix) && fileName.endsWith (temporarySuffix)
           && isHexDigits (fileName.substring (prefixLength, prefixLength + temporaryHexDigits));
}

juce::String targetNameOfTemporary (const juce::String& fileName)
{
    const auto tailLength = 1 + temporaryHexDigits + (int) std::strlen (temporarySuffix);

    if (! fileName.startsWithChar ('.') || ! fileName.endsWith (temporarySuffix) || fileName.length() <= tailLength + 1)
        return {};

    const auto tail = fileName.getLastCharacters (tailLength);

    if (tail[0] != '.' || ! isHexDigits (tail.substring (1, 1 + temporaryHexDigits)))
        return {};

    return fileName.substring (1, fileName.length() - tailLength);
}
} // namespace platform
