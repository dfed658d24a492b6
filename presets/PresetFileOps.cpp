#include "presets/PresetFileOps.h"
#include "platform/BoundedFileRead.h"
#include "platform/FileOps.h"

#include "core/Constants.h"
#include "core/PluginProcessor.h"
#include "core/PresetPaths.h"

#include <climits>
#include <cstdlib>
#include <limits>

#if JUCE_WINDOWS
 #include <windows.h>
 #include <vector>
#else
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace PresetFileOps
{
juce::File presetFileForStateName (const juce::String& name)
{
    const auto root = PresetPaths::presetsFolder();

    if (root.getFullPathName().isEmpty())
        return {};

    return root.getChildFile (name + presetExtension);
}

juce::String stateNameForPresetFile (const juce::File& file)
{
    const auto rel = file.getRelativePathFrom (PresetPaths::presetsFolder());
    return rel.substring (0, juce::jmax (0, rel.length() - presetExtension.length()));
}

static bool hasDotComponents (const juce::String& path)
{
    juce::StringArray parts;
    parts.addTokens (path, juce::File::getSeparatorString(), {});

    return parts.contains (".") || parts.contains ("..");
}

// The path with every symbolic link (on Windows: every junction and link) resolved, for the
// part of it that exists; the missing rest is appended unchanged.
static juce::String resolvedPath (const juce::File& file)
{
    juce::String missingRest;
    auto existing = file;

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

    if (length == 0 || length >= (DWORD) buffer.size() - 1)
        return {};

    auto resolved = juce::String (buffer.data());

    if (resolved.startsWith ("\\\\?\\UNC\\"))
        resolved = "\\\\" + resolved.substring (8);
    else if (resolved.startsWith ("\\\\?\\"))
        resolved = resolved.substring (4);

    return juce::File::addTrailingSeparator (resolved).dropLastCharacters (1) + missingRest;
   #else
    char buffer[PATH_MAX + 1] = {};

    if (::realpath (existing.getFullPathName().toRawUTF8(), buffer) == nullptr)
        return {};

    const auto resolved = juce::String::fromUTF8 (buffer);
    return (resolved == "/" ? juce::String() : resolved) + missingRest;
   #endif
}

// True when the folder, with its links resolved, is the base folder or lies below it: a linked
// folder inside the presets folder may lead anywhere. Windows paths are compared ignoring case,
// as the file system does.
static bool resolvesInside (const juce::File& folderToCheck, const juce::File& base)
{
    const auto resolved = resolvedPath (folderToCheck);
    const auto resolvedBase = resolvedPath (base);

    if (resolved.isEmpty() || resolvedBase.isEmpty())
        return false;

    const auto baseWithSeparator = juce::File::addTrailingSeparator (resolvedBase);

   #if JUCE_WINDOWS
    return resolved.equalsIgnoreCase (resolvedBase) || resolved.startsWithIgnoreCase (baseWithSeparator);
   #else
    return resolved == resolvedBase || resolved.startsWith (baseWithSeparator);
   #endif
}

bool isInsideFolder (const juce::File& file, const juce::File& folder, bool folderItselfCounts)
{
    const auto path = file.getFullPathName();
    const auto folderPath = folder.getFullPathName();

    if (path.isEmpty() || folderPath.isEmpty() || hasDotComponents (path) || hasDotComponents (folderPath))
        return false;

    if (file == folder)
        return folderItselfCounts;

    // The item itself may be a link (renaming or trashing it acts on the link), but the folder
    // that holds it must really be the presets folder or one below it.
    return file.isAChildOf (folder) && resolvesInside (file.getParentDirectory(), folder);
}

bool canCreateInside (const juce::File& target, const juce::File& folder)
{
    return isInsideFolder (target, folder, true) && resolvesInside (target, folder);
}

bool isSameFileIgnoringCase (const juce::File& a, const juce::File& b)
{
    return a.getFullPathName().equalsIgnoreCase (b.getFullPathName());
}

juce::String displayNameOf (const juce::File& file)
{
    return file.getFileNameWithoutExtension();
}

juce::String folderNameOf (const juce::File& folder)
{
    return folder.getFileName();
}


bool writeNewFile (const juce::File& target, const juce::MemoryBlock& data)
{
    if (target.getFullPathName().isEmpty() || target.exists())
        return false;

    // Written beside the target under a hidden name first, then put in place by an operation
    // that fails when the name has been taken in the meantime.
    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);

    if (! temp.getFile().replaceWithData (data.getData(), data.getSize()))
        return false;

    const auto tempPath = temp.getFile().getFullPathName();
    const auto targetPath = target.getFullPathName();

   #if JUCE_WINDOWS
    return MoveFileExW (tempPath.toWideCharPointer(), targetPath.toWideCharPointer(), MOVEFILE_WRITE_THROUGH) != 0;
   #else
    if (::link (tempPath.toRawUTF8(), targetPath.toRawUTF8()) == 0)
        return true;

    if (errno == EEXIST)
        return false;

    // File systems without hard links: exclusive creation, removed again when writing fails.
    const int fd = ::open (targetPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

    if (fd < 0)
        return false;

    const bool ok = platform::writeAllToDescriptor (fd, data.getData(), data.getSize());

    if (::close (fd) != 0 || ! ok)
    {
        ::unlink (targetPath.toRawUTF8());
        return false;
    }

    return true;
   #endif
}

bool readPresetFile (const juce::File& file, juce::MemoryBlock& data)
{
    return platform::readRegularFile (file, maxStateChunkBytes, data) == platform::FileReadResult::ok;
}

bool isLoadablePresetData (const juce::MemoryBlock& data)
{
    if (data.getSize() == 0 || data.getSize() > (size_t) std::numeric_limits<int>::max())
        return false;

    const auto xml = PluginProcessor::parseStateChunk (data.getData(), (int) data.getSize());
    return xml != nullptr && xml->getTagName().equalsIgnoreCase (stateType);
}
}
