/*
 * Redirects the process's home and XDG variables to a new folder for the lifetime of one object,
 * then puts the old values back and deletes the folder. The environment belongs to the whole
 * process, so objects whose lifetimes overlap must be nested, the last one made destroyed first.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

// A fresh, empty home folder for one test: $HOME points at it, the XDG overrides are cleared,
// and everything is restored and removed afterwards.
class TemporaryHome
{
public:
    TemporaryHome()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("q482-list-home-", "", false)),
          previousHome (read ("HOME")),
          previousDataHome (read ("XDG_DATA_HOME")),
          previousConfigHome (read ("XDG_CONFIG_HOME"))
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("XDG_DATA_HOME");
        ::unsetenv ("XDG_CONFIG_HOME");
    }

    ~TemporaryHome()
    {
        restore ("HOME", previousHome);
        restore ("XDG_DATA_HOME", previousDataHome);
        restore ("XDG_CONFIG_HOME", previousConfigHome);
        // False means symbolic links are not followed, so what they point to stays.
        folder.deleteRecursively (false);
    }

    const juce::File folder;

private:
    // An empty optional means the variable was unset, which restore keeps apart from one set to an
    // empty string. These are initialised before the constructor body changes the environment.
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
