#pragma once

#include <juce_core/juce_core.h>

#include <map>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace testsupport
{
// Writes a small file (and its missing folders) below a base folder.
inline juce::File addFile (const juce::File& base, const juce::String& relativePath,
                           const juce::String& content = "preset")
{
    const auto file = base.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    file.replaceWithText (content);
    return file;
}

inline juce::File addFolder (const juce::File& base, const juce::String& relativePath)
{
    const auto folder = base.getChildFile (relativePath);
    folder.createDirectory();
    return folder;
}

inline bool isRegularFileForSnapshot (const juce::File& f)
{
#if JUCE_WINDOWS
    return f.existsAsFile();
#else
    // A dangling link reads as empty, as before; only what exists and is no regular file is skipped.
    struct stat info;
    return ::stat (f.getFullPathName().toRawUTF8(), &info) != 0 || S_ISREG (info.st_mode);
#endif
}

// Relative path -> content of everything below the base folder (links not followed);
// folders end in "/". Two snapshots compare equal exactly when no file was lost, added,
// moved or changed.
inline std::map<juce::String, juce::String> diskSnapshot (const juce::File& base)
{
    std::map<juce::String, juce::String> snapshot;

    for (const auto& entry : juce::RangedDirectoryIterator (base, true, "*", juce::File::findFilesAndDirectories,
                                                            juce::File::FollowSymlinks::no))
    {
        const auto f = entry.getFile();
        const auto relative = f.getRelativePathFrom (base);

        if (f.isDirectory())
            snapshot[relative + "/"] = {};
        else if (! isRegularFileForSnapshot (f))
            snapshot[relative] = "<not a regular file>"; // opening a named pipe would block
        else if (f.getSize() > (1 << 20))
            snapshot[relative] = "<" + juce::String (f.getSize()) + " bytes>";
        else
            snapshot[relative] = f.loadFileAsString();
    }

    return snapshot;
}

inline juce::StringArray fileNamesOf (const juce::Array<juce::File>& files)
{
    juce::StringArray names;

    for (const auto& file : files)
        names.add (file.getFileName());

    return names;
}

// The names directly inside a folder, sorted.
inline juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (f.getFileName());

    names.sort (false);
    return names;
}
} // namespace testsupport
