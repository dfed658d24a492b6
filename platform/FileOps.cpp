/*
 * Copies, moves and creates files and folders without replacing what is there, and resolves paths
 * that contain links. The refusal comes mostly from the system call that creates the target, not
 * from an earlier look, so another process cannot slip in between. Folder copies recurse with a
 * file copier the caller supplies. Single copies, and the fallbacks for moving and putting in
 * place, end outside Windows in copyFileContent, which builds on the descriptor helpers at the
 * end.
 */
#include "platform/FileOps.h"
#include "platform/FolderListing.h"

#include <vector>

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace platform
{
namespace
{
// Compares path text without regard to case. The added separator keeps "/a/bc" from counting as
// inside "/a/b". A target inside its source must be refused, because the copy would find its own
// output and descend into it.
bool isInsideOrSame (const juce::File& candidate, const juce::File& folder)
{
    return candidate.getFullPathName().equalsIgnoreCase (folder.getFullPathName())
           || candidate.isAChildOf (folder)
           || candidate.getFullPathName().startsWithIgnoreCase (folder.getFullPathName()
                                                                + juce::File::getSeparatorString());
}

#if ! JUCE_WINDOWS
// Copies content and the permission bits, which the process's umask may reduce. Both descriptors
// are closed on each way out.
bool copyFileContent (const char* source, const char* target)
{
    struct stat info;
    const int in = openRegularFileForReading (source, info);

    if (in < 0)
        return false;

    // O_EXCL makes "nothing there yet" and "create it" one step, and refuses a link at the target.
    const int out = ::open (target, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0777);

    if (out < 0)
    {
        ::close (in);
        return false;
    }

    bool ok = copyDescriptorContent (in, out);
    ::close (in);

    // Some file systems report a failed write only at close, so a copy counts as complete only
    // after this.
    if (::close (out) != 0)
        ok = false;

    // The target did not exist before, so a half-written copy is ours to remove.
    if (! ok)
        ::unlink (target);

    return ok;
}

// Recreates the link with the same text, so a relative link is resolved from its new place.
// symlink() fails when the target name is taken.
bool copyLink (const char* source, const char* target)
{
    std::vector<char> buffer (4096);
    const auto length = ::readlink (source, buffer.data(), buffer.size() - 1);

    // readlink() cuts a long text without an error and adds no terminator. Filling all 4095 bytes
    // asked for may mean a cut, so at most 4094 are accepted, which leaves room for the zero.
    if (length < 0 || (size_t) length >= buffer.size() - 1)
        return false;

    buffer[(size_t) length] = 0;
    return ::symlink (buffer.data(), target) == 0;
}

// Stops at the first failure and leaves what was copied so far in the target. lstat() refuses a
// source that is itself a link, and mkdir() a target that exists.
bool copyTree (const juce::String& source, const juce::String& target, const FileCopier& copyFile)
{
    struct stat info;

    if (::lstat (source.toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return false;

    if (::mkdir (target.toRawUTF8(), info.st_mode & 0777) != 0)
        return false;

    bool couldRead = false;
    const auto entries = listFolder (juce::File (source), &couldRead);

    // Without this an unreadable folder would look like an empty one and the copy would seem
    // complete.
    if (! couldRead)
        return false;

    juce::StringArray files, folders, links;

    for (const auto& entry : entries)
    {
        const auto name = entry.file.getFileName();
        struct stat childInfo;

        // lstat() describes the link and not what it leads to, so a link to a parent folder is
        // copied as a link instead of being descended into. Pipes, sockets and devices land in no
        // list and are left out without failing the copy.
        if (::lstat (entry.file.getFullPathName().toRawUTF8(), &childInfo) != 0)
            return false;

        if (S_ISLNK (childInfo.st_mode))
            links.add (name);
        else if (S_ISDIR (childInfo.st_mode))
            folders.add (name);
        else if (S_ISREG (childInfo.st_mode))
            files.add (name);
    }

    // Files first, then links, then sub-folders: the order the toolkit's folder copy uses.
    for (auto& name : files)
        if (! copyFile (juce::File (source + "/" + name), juce::File (target + "/" + name)))
            return false;

    for (auto& name : links)
        if (! copyLink ((source + "/" + name).toRawUTF8(), (target + "/" + name).toRawUTF8()))
            return false;

    for (auto& name : folders)
        if (! copyTree (source + "/" + name, target + "/" + name, copyFile))
            return false;

    return true;
}

// Sets unsupported when the kernel or file system lacks this kind of rename, as opposed to a
// refusal such as an existing target. errno must survive the return, since moveNoReplace reads it.
bool renameNoReplace (const char* source, const char* target, bool& unsupported)
{
    unsupported = false;

    if (::renameat2 (AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0)
        return true;

    unsupported = (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP);
    return false;
}
#endif
} // namespace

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

// Resolves the deepest part of the path that exists and appends the rest as it stands. With
// /a/link leading to /b and no folder "new" there, /a/link/new/x.txt gives /b/new/x.txt. An empty
// string means it could not be resolved.
juce::String resolveLinks (const juce::File& file)
{
    juce::String missingRest;
    auto existing = file;

    // The root is its own parent, which ends the walk when nothing on the path exists.
    while (! existing.exists() && existing.getParentDirectory() != existing)
    {
        missingRest = juce::File::getSeparatorString() + existing.getFileName() + missingRest;
        existing = existing.getParentDirectory();
    }

#if JUCE_WINDOWS
    // Opening the folder itself (backup semantics) follows junctions and links to their end.
    const auto handle = CreateFileW (existing.getFullPathName().toWideCharPointer(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return {};

    std::vector<WCHAR> buffer (32768);
    const auto length = GetFinalPathNameByHandleW (handle, buffer.data(), (DWORD) buffer.size() - 1,
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle (handle);

    // The call returns 0 on failure and the size it needs when the buffer is too small, so neither
    // leaves a usable path.
    if (length == 0 || length >= (DWORD) buffer.size() - 1)
        return {};

    auto resolved = juce::String (buffer.data());

    // Turns the long form into the usual one: \\?\UNC\server\share becomes \\server\share (8
    // characters replaced by 2), and \\?\C:\x becomes C:\x.
    if (resolved.startsWith ("\\\\?\\UNC\\"))
        resolved = "\\\\" + resolved.substring (8);
    else if (resolved.startsWith ("\\\\?\\"))
        resolved = resolved.substring (4);

    return juce::File::addTrailingSeparator (resolved).dropLastCharacters (1) + missingRest;
#else
    char buffer[PATH_MAX + 1] = {};

    if (::realpath (existing.getFullPathName().toRawUTF8(), buffer) == nullptr)
        return {};

    // A link may lead to a name that is no UTF-8; such a path cannot be resolved to a string.
    juce::String resolved;

    if (! stringFromFileSystem (buffer, resolved))
        return {};

    return (resolved == "/" ? juce::String() : resolved) + missingRest;
#endif
}

// Compares text only and does not touch the disk, so links must be resolved in both paths
// beforehand. The separator keeps "/a/bc" from passing as below "/a/b".
bool isSameOrBelowPath (const juce::String& path, const juce::String& base)
{
    const auto baseWithSeparator = juce::File::addTrailingSeparator (base);

#if JUCE_WINDOWS
    return path.equalsIgnoreCase (base) || path.startsWithIgnoreCase (baseWithSeparator);
#else
    return path == base || path.startsWith (baseWithSeparator);
#endif
}

// On Windows the temp file is moved, so its name is gone afterwards. Elsewhere the temp name still
// exists after success.
bool putInPlaceNoReplace (const juce::File& temp, const juce::File& target)
{
    const auto tempPath = temp.getFullPathName();
    const auto targetPath = target.getFullPathName();

    if (tempPath.isEmpty() || targetPath.isEmpty())
        return false;

#if JUCE_WINDOWS
    return MoveFileExW (tempPath.toWideCharPointer(), targetPath.toWideCharPointer(), MOVEFILE_WRITE_THROUGH) != 0;
#else
    // A hard link makes the finished content appear under the target name in one step, so no
    // reader sees half a file, and it fails when the name is taken.
    if (::link (tempPath.toRawUTF8(), targetPath.toRawUTF8()) == 0)
        return true;

    if (errno == EEXIST)
        return false;

    // File systems without hard links: exclusive creation, removed again when writing fails.
    return copyFileContent (tempPath.toRawUTF8(), targetPath.toRawUTF8());
#endif
}

// A source that is a link to a file is followed: the copy holds the content, not the link.
bool copyFileNoReplace (const juce::File& source, const juce::File& target)
{
    if (source.getFullPathName().isEmpty() || target.getFullPathName().isEmpty()
        || ! source.existsAsFile())
        return false;

#if JUCE_WINDOWS
    return CopyFileW (source.getFullPathName().toWideCharPointer(),
                      // clang-format off
                      target.getFullPathName().toWideCharPointer(), TRUE) != 0;
    // clang-format on
#else
    return copyFileContent (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8());
#endif
}

// Tries an exclusive rename first and falls back by cause. A folder moves only within its file
// system; a regular file may also be copied across and the source removed after that.
bool moveNoReplace (const juce::File& source, const juce::File& target)
{
    if (source.getFullPathName().isEmpty() || target.getFullPathName().isEmpty() || ! source.exists())
        return false;

#if JUCE_WINDOWS
    // Without MOVEFILE_REPLACE_EXISTING the call fails when the target exists.
    return MoveFileExW (source.getFullPathName().toWideCharPointer(),
                        target.getFullPathName().toWideCharPointer(),
                        // clang-format off
                        source.isDirectory() ? 0 : MOVEFILE_COPY_ALLOWED) != 0;
    // clang-format on
#else
    const auto* from = source.getFullPathName().toRawUTF8();
    const auto* to = target.getFullPathName().toRawUTF8();

    bool unsupported = false;

    if (renameNoReplace (from, to, unsupported))
        return true;

    // Taken before lstat(), which may overwrite errno.
    const bool crossDevice = (errno == EXDEV);

    struct stat info;

    if (::lstat (from, &info) != 0)
        return false;

    if (S_ISDIR (info.st_mode))
    {
        // The exclusive rename works here but said no: the target exists or lies on another file
        // system, for instance. Folders are not copied instead.
        if (! unsupported)
            return false;

        // rename() only replaces an empty folder, and this one is ours: made a moment ago.
        if (::mkdir (to, 0700) != 0)
            return false;

        // mkdir() has reserved the name, so the rename has just that empty folder to replace. If
        // it fails, rmdir() takes the folder away only while it is still empty, so nothing another
        // process put there is lost.
        if (::rename (from, to) == 0)
            return true;

        ::rmdir (to);
        return false;
    }

    if (unsupported)
    {
        // link() refuses an existing target as well.
        if (::link (from, to) == 0)
        {
            ::unlink (from);
            return true;
        }

        // These errors mean another file system or no hard links, where a copy can still work.
        // Others, such as EEXIST, are final.
        if (errno != EXDEV && errno != EPERM && errno != EOPNOTSUPP)
            return false;
    }
    else if (! crossDevice)
    {
        return false;
    }

    // Links and special files are not moved by copying. The source is deleted only after the copy
    // is complete, so a failure leaves it untouched.
    if (! S_ISREG (info.st_mode) || ! copyFileContent (from, to))
        return false;

    ::unlink (from);
    return true;
#endif
}

// Success tells the caller that this call made the folder, as a folder already there gives false.
bool createFolderExclusive (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty())
        return false;

#if JUCE_WINDOWS
    return CreateDirectoryW (folder.getFullPathName().toWideCharPointer(), nullptr) != 0;
#else
    return ::mkdir (folder.getFullPathName().toRawUTF8(), 0777) == 0;
#endif
}

// An empty copyFile is refused up front, since calling it would throw. A failure part way leaves
// the target partly filled.
bool copyFolderNoReplace (const juce::File& source, const juce::File& target, const FileCopier& copyFile)
{
    if (source.getFullPathName().isEmpty() || target.getFullPathName().isEmpty()
        || ! source.isDirectory() || isInsideOrSame (target, source) || ! copyFile)
        return false;

#if JUCE_WINDOWS
    if (! createFolderExclusive (target))
        return false;

    for (const auto& entry : listFolder (source))
    {
        const auto& child = entry.file;
        const auto childTarget = target.getChildFile (child.getFileName());

        // A junction or link could lead back into the folder being copied.
        if (entry.isLink)
            return false;

        // Each sub-folder goes through the same checks and exclusive creation as the top one.
        if (entry.isFolder ? ! copyFolderNoReplace (child, childTarget, copyFile)
                           : ! copyFile (child, childTarget))
            return false;
    }

    return true;
#else
    return copyTree (source.getFullPathName(), target.getFullPathName(), copyFile);
#endif
}

#if ! JUCE_WINDOWS
// On success the caller owns the descriptor and must close it, and info describes the file
// actually opened. On -1 nothing stays open.
int openRegularFileForReading (const char* path, struct stat& info)
{
    // Checked before it is opened: opening a named pipe waits for a writer. O_NONBLOCK covers
    // a swap after the check (it means nothing for a regular file), and fstat checks again.
    if (::stat (path, &info) != 0 || ! S_ISREG (info.st_mode))
        return -1;

    const int fd = ::open (path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
        return -1;

    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        return -1;
    }

    return fd;
}

// Copies from the current position to the end in pieces of up to 64 KiB. Both descriptors stay
// open and belong to the caller.
bool copyDescriptorContent (int in, int out)
{
    std::vector<char> chunk (65536);

    for (;;)
    {
        const auto got = ::read (in, chunk.data(), chunk.size());

        if (got == 0)
            return true;

        if (got < 0)
        {
            if (errno == EINTR)
                continue;

            return false;
        }

        if (! writeAllToDescriptor (out, chunk.data(), (size_t) got))
            return false;
    }
}

// write() may accept less than it was given: if it takes 4096 of 65536 bytes, the next round
// starts 4096 further on with 61440 left. A size of 0 succeeds without a write.
bool writeAllToDescriptor (int fd, const void* data, size_t size)
{
    auto* bytes = static_cast<const char*> (data);

    while (size > 0)
    {
        const auto written = ::write (fd, bytes, size);

        if (written < 0)
        {
            if (errno == EINTR)
                continue;

            return false;
        }

        bytes += written;
        size -= (size_t) written;
    }

    return true;
}
#endif
} // namespace platform
