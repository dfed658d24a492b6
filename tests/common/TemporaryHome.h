#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace testsupport
{
// A new, empty folder in the temporary folder under a name no other test program picks: the
// test programs run side by side, and numbered names ("prefix2", "prefix3") would collide.
inline juce::File makeUniqueTemporaryFolder (const juce::String& prefix)
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);

    for (;;)
    {
        const auto folder = temp.getChildFile (prefix + juce::String ((int) ::getpid()) + "-"
                                               + juce::String::toHexString (juce::Random().nextInt64()));

        if (! folder.exists() && folder.createDirectory().wasOk())
            return folder;
    }
}

// A fresh, empty home folder: $HOME points at it and the XDG overrides are cleared, so the
// documents folder, the favourites file and the trash all land inside it. Everything is
// restored and the folder removed when it ends.
class TemporaryHome
{
public:
    explicit TemporaryHome (const juce::String& prefix = "q482-home-")
        : folder (makeUniqueTemporaryFolder (prefix)),
          previousHome (read ("HOME")),
          previousDataHome (read ("XDG_DATA_HOME")),
          previousConfigHome (read ("XDG_CONFIG_HOME"))
    {
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("XDG_DATA_HOME");
        ::unsetenv ("XDG_CONFIG_HOME");
    }

    ~TemporaryHome()
    {
        restore ("HOME", previousHome);
        restore ("XDG_DATA_HOME", previousDataHome);
        restore ("XDG_CONFIG_HOME", previousConfigHome);
        folder.deleteRecursively (false);
    }

    // Where the plug-in keeps its presets below this home.
    juce::File presetsFolder() const   { return folder.getChildFile ("Documents/Vantorel/Q482 Zentha/Presets"); }
    juce::File favouritesFile() const  { return folder.getChildFile (".config/Vantorel/Q482 Zentha_Presets.settings"); }
    juce::File trashFiles() const      { return folder.getChildFile (".local/share/Trash/files"); }
    juce::File trashInfo() const       { return folder.getChildFile (".local/share/Trash/info"); }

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
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
} // namespace testsupport
