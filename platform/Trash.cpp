#include "platform/Trash.h"
#include "platform/FileOps.h"

#if JUCE_WINDOWS
#include <windows.h>
#include <shellapi.h>
#include <cwchar>
#include <vector>
#if JUCE_MSVC
#pragma comment(lib, "shell32.lib")
#endif
#else
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform
{

juce::String escapePathForTrashInfo (const juce::String& absolutePath)
{
    static const char* const hexDigits = "0123456789ABCDEF";
    juce::String result;

    for (auto p = absolutePath.toRawUTF8(); *p != 0; ++p)
    {
        const auto byte = static_cast<unsigned char> (*p);

        const auto unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
                                || (byte >= '0' && byte <= '9')
                                || byte == '-' || byte == '_' || byte == '.' || byte == '~';

        if (unreserved || byte == '/')
            result << static_cast<char> (byte);
        else
            result << '%' << hexDigits[byte >> 4] << hexDigits[byte & 0x0f];
    }

    return result;
}

#if JUCE_WINDOWS

juce::File getTrashFolder()
{
    return {};
}

bool moveToTrash (const juce::File& fileOrFolder)
{
    if (! fileOrFolder.exists())
        return false;

    // SHFileOperationW wants a list of paths ending with an extra terminator.
    const auto path = fileOrFolder.getFullPathName();
    const auto* wide = path.toWideCharPointer();
    std::vector<wchar_t> from (wide, wide + std::wcslen (wide));
    from.push_back (0);
    from.push_back (0);

    SHFILEOPSTRUCTW operation {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.data();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;

    return SHFileOperationW (&operation) == 0 && ! operation.fAnyOperationsAborted;
}

#else

namespace
{
bool pathExists (const juce::String& path)
{
    struct stat info;
    return ::lstat (path.toRawUTF8(), &info) == 0;
}

// Creates the folder (and its missing parents) private to the user, as the trash wants.
bool createPrivateFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;

    if (! createPrivateFolder (folder.getParentDirectory()))
        return false;

    return ::mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0 || folder.isDirectory();
}

juce::String deletionDateNow()
{
    const auto now = std::time (nullptr);
    std::tm local {};
    ::localtime_r (&now, &local);

    char text[32] = {};
    std::strftime (text, sizeof (text), "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// clang-format off
enum class RenameResult { moved, targetExists, failed };
// clang-format on

// A rename that never replaces what is already at the target.
RenameResult renameWithoutReplacing (const juce::String& source, const juce::String& target)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2 (AT_FDCWD, source.toRawUTF8(), AT_FDCWD, target.toRawUTF8(), RENAME_NOREPLACE) == 0)
        return RenameResult::moved;

    if (errno == EEXIST)
        return RenameResult::targetExists;

    if (errno != EINVAL && errno != ENOSYS)
        return RenameResult::failed;
#endif

    // The file system cannot refuse a replacement by itself: the target lives in the
    // user's own private trash folder, so a check right before the rename is enough.
    if (pathExists (target))
        return RenameResult::targetExists;

    return ::rename (source.toRawUTF8(), target.toRawUTF8()) == 0 ? RenameResult::moved
                                                                  : RenameResult::failed;
}

juce::String candidateName (const juce::String& name, int attempt)
{
    return attempt == 1 ? name : name + "." + juce::String (attempt);
}
} // namespace

juce::File getTrashFolder()
{
    const auto* dataHome = std::getenv ("XDG_DATA_HOME");

    if (dataHome != nullptr && juce::File::isAbsolutePath (dataHome))
        return juce::File (dataHome).getChildFile ("Trash");

    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    if (home == juce::File() || home.getFullPathName() == "/")
        return {};

    return home.getChildFile (".local/share/Trash");
}

namespace
{
// clang-format off
enum class TrashResult { moved, otherDevice, failed };
// clang-format on

// Copies a file, or a folder with its content, to a name in the trash reserved for it; a
// partial copy is removed again. Anything else (a link, a named pipe) is not copied.
RenameResult copyWithoutReplacing (const juce::String& source, const juce::String& target)
{
    if (pathExists (target))
        return RenameResult::targetExists;

    struct stat info;

    if (::lstat (source.toRawUTF8(), &info) != 0 || ! (S_ISDIR (info.st_mode) || S_ISREG (info.st_mode)))
        return RenameResult::failed;

    const juce::File from (source), to (target);
    const auto copied = S_ISDIR (info.st_mode) ? copyFolderNoReplace (from, to, copyFileNoReplace)
                                               : copyFileNoReplace (from, to);

    if (! copied)
    {
        to.deleteRecursively (false); // the name was free and is reserved: what is there is ours
        return RenameResult::failed;
    }

    // The copy is whole: only now does the original go.
    const auto removed = S_ISDIR (info.st_mode) ? from.deleteRecursively (false) : ::unlink (source.toRawUTF8()) == 0;
    return removed ? RenameResult::moved : RenameResult::failed;
}

// clang-format off
enum class Transfer { rename, copy };
// clang-format on

// Reserves a name in the trash with its info file, then moves the item under that name: by a
// rename, or for an item of another file system that has no trash of its own, by a copy.
TrashResult moveIntoTrash (const juce::File& trash, const juce::String& sourcePath,
                           const juce::String& name, const juce::String& pathText,
                           Transfer transfer = Transfer::rename)
{
    const auto filesFolder = trash.getChildFile ("files");
    const auto infoFolder = trash.getChildFile ("info");

    if (! createPrivateFolder (filesFolder) || ! createPrivateFolder (infoFolder))
        return TrashResult::failed;

    const auto info = "[Trash Info]\nPath=" + escapePathForTrashInfo (pathText)
                      + "\nDeletionDate=" + deletionDateNow() + "\n";

    for (int attempt = 1; attempt < 10000; ++attempt)
    {
        const auto trashName = candidateName (name, attempt);
        const auto infoPath = infoFolder.getChildFile (trashName + ".trashinfo").getFullPathName();

        // Created exclusively: the info file is what reserves the name.
        const auto fd = ::open (infoPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);

        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;

            return TrashResult::failed;
        }

        const auto written = writeAllToDescriptor (fd, info.toRawUTF8(), info.getNumBytesAsUTF8());

        if (::close (fd) != 0 || ! written)
        {
            ::unlink (infoPath.toRawUTF8());
            return TrashResult::failed;
        }

        const auto trashedPath = filesFolder.getChildFile (trashName).getFullPathName();
        const auto result = transfer == Transfer::rename ? renameWithoutReplacing (sourcePath, trashedPath)
                                                         : copyWithoutReplacing (sourcePath, trashedPath);

        if (result == RenameResult::moved)
            return TrashResult::moved;

        // A copy that is whole but whose original could not be removed stays in the trash
        // with its info file, as a restorable copy.
        if (transfer == Transfer::copy && result == RenameResult::failed && pathExists (trashedPath))
            return TrashResult::failed;

        const auto renameError = errno;
        ::unlink (infoPath.toRawUTF8());

        if (result == RenameResult::failed)
            return renameError == EXDEV ? TrashResult::otherDevice : TrashResult::failed;
    }

    return TrashResult::failed;
}

// The top folder of the file system the item lives on: the highest parent on the same device.
juce::File findMountTop (const juce::File& item)
{
    struct stat itemInfo;

    if (::lstat (item.getFullPathName().toRawUTF8(), &itemInfo) != 0)
        return {};

    auto top = item;

    for (auto parent = item.getParentDirectory(); parent != top; parent = parent.getParentDirectory())
    {
        struct stat parentInfo;

        if (::stat (parent.getFullPathName().toRawUTF8(), &parentInfo) != 0 || parentInfo.st_dev != itemInfo.st_dev)
            break;

        top = parent;
    }

    return top;
}

bool isRealFolder (const juce::File& folder, struct stat& info)
{
    return ::lstat (folder.getFullPathName().toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode);
}

// The trash of another file system: $topdir/.Trash/$uid when the administrator provides a
// sticky .Trash, else $topdir/.Trash-$uid. Neither may be a symbolic link someone planted.
juce::File findTopFolderTrash (const juce::File& top)
{
    const auto uid = juce::String ((juce::uint64)::getuid());
    struct stat info;

    const auto shared = top.getChildFile (".Trash");

    if (isRealFolder (shared, info) && (info.st_mode & S_ISVTX) != 0)
    {
        const auto own = shared.getChildFile (uid);

        if (! own.exists())
            ::mkdir (own.getFullPathName().toRawUTF8(), 0700);

        if (isRealFolder (own, info) && info.st_uid == ::getuid())
            return own;
    }

    const auto own = top.getChildFile (".Trash-" + uid);

    if (! own.exists())
        ::mkdir (own.getFullPathName().toRawUTF8(), 0700);

    if (isRealFolder (own, info) && info.st_uid == ::getuid())
        return own;

    return {};
}
} // namespace

bool moveToTrash (const juce::File& fileOrFolder)
{
    const auto sourcePath = fileOrFolder.getFullPathName();

    if (sourcePath.isEmpty() || sourcePath == "/" || ! pathExists (sourcePath))
        return false;

    const auto trash = getTrashFolder();

    if (trash == juce::File() || trash == fileOrFolder || trash.isAChildOf (fileOrFolder)
        || fileOrFolder.isAChildOf (trash))
        return false;

    const auto name = fileOrFolder.getFileName();
    const auto result = moveIntoTrash (trash, sourcePath, name, sourcePath);

    if (result != TrashResult::otherDevice)
        return result == TrashResult::moved;

    // The home trash is on another file system: use the trash at the top of the item's own.
    // The search walks the real path: through a link in the path, the link would look like
    // that file system's top, and a trash there is one no desktop shows. The item itself is
    // not resolved, as a link is trashed as the link.
    const auto resolvedFolder = resolveLinks (fileOrFolder.getParentDirectory());

    if (resolvedFolder.isEmpty())
        return false;

    const auto item = juce::File (resolvedFolder).getChildFile (name);
    const auto top = findMountTop (item);

    if (top == juce::File() || top == item)
        return false;

    const auto topTrash = findTopFolderTrash (top);

    if (item.isAChildOf (topTrash))
        return false;

    if (topTrash != juce::File() && topTrash != item && ! topTrash.isAChildOf (item)
        && moveIntoTrash (topTrash, item.getFullPathName(), name, item.getRelativePathFrom (top)) == TrashResult::moved)
        return true;

    // That file system has no trash this user may use (its top is not writable, or something
    // else is in the way there): the item is copied into the home trash and then removed.
    return moveIntoTrash (trash, sourcePath, name, sourcePath, Transfer::copy) == TrashResult::moved;
}

#endif

} // namespace platform
