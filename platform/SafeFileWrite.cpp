#include "platform/SafeFileWrite.h"
#include "platform/FileOps.h"

#include <cstring>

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
const char* const temporaryPrefix = ".q482-";
const char* const temporarySuffix = ".tmp";
constexpr int temporaryHexDigits = 16;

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
bool writeTemporary (const juce::File& target, const void* data, size_t size, juce::File& temp)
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
bool writeTemporary (const juce::File& target, const void* data, size_t size, juce::File& temp)
{
    struct stat info;
    const bool targetExists = ::stat (target.getFullPathName().toRawUTF8(), &info) == 0;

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

        bool ok = true;

        if (targetExists)
            ok = ::fchmod (fd, info.st_mode & 0777) == 0;

        ok = ok && writeAllToDescriptor (fd, data, size) && ::fsync (fd) == 0;
        ok = (::close (fd) == 0) && ok;

        if (! ok)
            ::unlink (path);

        return ok;
    }

    return false;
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

    if (! writeTemporary (target, data, size, temp))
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

bool writeNewFileContent (const juce::File& target, const void* data, size_t size)
{
    if (target.getFullPathName().isEmpty() || target.exists())
        return false;

    juce::File temp;

    if (! writeTemporary (target, data, size, temp))
        return false;

    // Put in place only where nothing exists (the check and the step are one call); the
    // temporary name is removed either way.
    const bool ok = putInPlaceNoReplace (temp, target);
    removeTemporary (temp);

#if ! JUCE_WINDOWS
    if (ok)
        flushFolder (target.getParentDirectory());
#endif

    return ok;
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
