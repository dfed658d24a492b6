#pragma once

#include <juce_core/juce_core.h>

#include "platform/SpecialFolders.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#if JUCE_WINDOWS
#include <process.h>
#else
#include <unistd.h>
#endif

namespace testsupport
{
inline int processId()
{
#if JUCE_WINDOWS
    return (int) ::_getpid();
#else
    return (int) ::getpid();
#endif
}

inline void setEnvironmentVariable (const char* name, const char* value)
{
#if JUCE_WINDOWS
    ::_putenv_s (name, value);
#else
    ::setenv (name, value, 1);
#endif
}

inline void clearEnvironmentVariable (const char* name)
{
#if JUCE_WINDOWS
    ::_putenv_s (name, ""); // an empty value removes the variable
#else
    ::unsetenv (name);
#endif
}

// On Windows the presets live in the machine's common documents folder, which no variable can
// move. The tests use it only inside a scratch Wine prefix (tools/windows/wine-run.sh marks
// one), never on a machine where real presets may be there.
inline juce::File commonPresetsFolder()
{
    return platform::getCommonDocumentsFolder().getChildFile ("Vantorel/Q482 Zentha/Presets");
}

inline void clearScratchCommonDocuments()
{
#if JUCE_WINDOWS
    if (! juce::SystemStats::getEnvironmentVariable ("Q482_SCRATCH_WINE_PREFIX", {}).isNotEmpty())
    {
        std::fputs ("These tests write to the common documents folder: run them in a scratch Wine prefix "
                    // clang-format off
                    "(tools/windows/wine-run.sh).\n", stderr);
        // clang-format on
        std::abort();
    }

    platform::getCommonDocumentsFolder().getChildFile ("Vantorel").deleteRecursively (false);
#endif
}
// A new, empty folder in the temporary folder under a name no other test program picks: the
// test programs run side by side, and numbered names ("prefix2", "prefix3") would collide.
inline juce::File makeUniqueTemporaryFolder (const juce::String& prefix)
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);

    for (;;)
    {
        const auto folder = temp.getChildFile (prefix + juce::String (processId()) + "-"
                                               + juce::String::toHexString (juce::Random().nextInt64()));

        if (! folder.exists() && folder.createDirectory().wasOk())
            return folder;
    }
}

// A fresh, empty home folder: $HOME points at it and the XDG overrides are cleared, so the
// documents folder, the favourites file and the trash all land inside it. Everything is
// restored and the folder removed when it ends. On Windows the presets folder is the common
// one, emptied at the start and the end instead.
class TemporaryHome
{
public:
    explicit TemporaryHome (const juce::String& prefix = "q482-home-")
        : folder (makeUniqueTemporaryFolder (prefix)),
          previousHome (read ("HOME")),
          previousDataHome (read ("XDG_DATA_HOME")),
          previousConfigHome (read ("XDG_CONFIG_HOME"))
    {
        setEnvironmentVariable ("HOME", folder.getFullPathName().toRawUTF8());
        clearEnvironmentVariable ("XDG_DATA_HOME");
        clearEnvironmentVariable ("XDG_CONFIG_HOME");
        clearScratchCommonDocuments();
    }

    ~TemporaryHome()
    {
        restore ("HOME", previousHome);
        restore ("XDG_DATA_HOME", previousDataHome);
        restore ("XDG_CONFIG_HOME", previousConfigHome);
        folder.deleteRecursively (false);
        clearScratchCommonDocuments();
    }

    // Where the plug-in keeps its presets below this home.
#if JUCE_WINDOWS
    // clang-format off
    juce::File presetsFolder() const   { return commonPresetsFolder(); }
    // clang-format on
    juce::File favouritesFile() const
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
            .getChildFile ("Vantorel/Q482 Zentha_Presets.settings");
    }
#else
    // clang-format off
    juce::File presetsFolder() const   { return folder.getChildFile ("Documents/Vantorel/Q482 Zentha/Presets"); }
    juce::File favouritesFile() const  { return folder.getChildFile (".config/Vantorel/Q482 Zentha_Presets.settings"); }
    // clang-format on
#endif
    // clang-format off
    juce::File trashFiles() const      { return folder.getChildFile (".local/share/Trash/files"); }
    juce::File trashInfo() const       { return folder.getChildFile (".local/share/Trash/info"); }
    // clang-format on

    const juce::File folder;

private:
    const std::optional<std::string> previousHome, previousDataHome, previousConfigHome;

    static std::optional<std::string> read (const char* name)
    {
        if (const auto* value = std::getenv (name))
            return std::string (value);

        return std::nullopt;
    }

    static void restore (const char* name, const std::optional<std::string>& value)
    {
        if (value.has_value())
            setEnvironmentVariable (name, value->c_str());
        else
            clearEnvironmentVariable (name);
    }

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
} // namespace testsupport
