#include "platform/Trash.h"

#if JUCE_WINDOWS
 #include <windows.h>
 #include <shellapi.h>
 #include <vector>
 #if JUCE_MSVC
  #pragma comment (lib, "shell32.lib")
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

        if (juce::CharacterFunctions::isLetterOrDigit (static_cast<char> (byte)) && byte < 0x80)
            result << static_cast<char> (byte);
        else if (byte == '/' || byte == '-' || byte == '_' || byte == '.' || byte == '~')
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
    std::vector<wchar_t> from (path.toWideCharPointer(), path.toWideCharPointer() + wcslen (path.toWideCharPointer()));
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

    bool writeAll (int fd, const char* data, size_t size)
    {
        while (size > 0)
        {
            const auto written = ::write (fd, data, size);

            if (written < 0)
            {
                if (errno == EINTR)
                    continue;

                return false;
            }

            data += written;
            size -= static_cast<size_t> (written);
        }

        return true;
    }

    enum class RenameResult { moved, targetExists, failed };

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
}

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

bool moveToTrash (const juce::File& fileOrFolder)
{
    const auto sourcePath = fileOrFolder.getFullPathName();

    if (sourcePath.isEmpty() || sourcePath == "/" || ! pathExists (sourcePath))
        return false;

    const auto trash = getTrashFolder();

    if (trash == juce::File() || trash == fileOrFolder || trash.isAChildOf (fileOrFolder)
        || fileOrFolder.isAChildOf (trash))
        return false;

    const auto filesFolder = trash.getChildFile ("files");
    const auto infoFolder = trash.getChildFile ("info");

    if (! createPrivateFolder (filesFolder) || ! createPrivateFolder (infoFolder))
        return false;

    const auto info = "[Trash Info]\nPath=" + escapePathForTrashInfo (sourcePath)
                    + "\nDeletionDate=" + deletionDateNow() + "\n";
    const auto name = fileOrFolder.getFileName();

    for (int attempt = 1; attempt < 10000; ++attempt)
    {
        const auto trashName = candidateName (name, attempt);
        const auto infoPath = infoFolder.getChildFile (trashName + ".trashinfo").getFullPathName();

        // The info file is created exclusively: it reserves the name in the trash.
        const auto fd = ::open (infoPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);

        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;

            return false;
        }

        const auto written = writeAll (fd, info.toRawUTF8(), info.getNumBytesAsUTF8());

        if (::close (fd) != 0 || ! written)
        {
            ::unlink (infoPath.toRawUTF8());
            return false;
        }

        const auto result = renameWithoutReplacing (sourcePath, filesFolder.getChildFile (trashName).getFullPathName());

        if (result == RenameResult::moved)
            return true;

        ::unlink (infoPath.toRawUTF8());

        if (result == RenameResult::failed)
            return false;
    }

    return false;
}

#endif

} // namespace platform
