#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// The twelve PDF manuals under the documents folder and how the settings menu opens them.
namespace UserManuals
{
constexpr int numPaths = 12;

// Path index of a settings-menu id 3 ... 14, or -1 for any other id.
int pathIndexForMenuId (int menuId) noexcept;

// "Vantorel/Q482 Zentha/User Guides/Q482 Zentha User Guide-EN_D.pdf" and so on, by index.
juce::String relativePath (int index);

// Absolute paths by index under the given documents folder (an invalid folder resolves the
// relative paths against the root, where the manuals are normally not found).
juce::StringArray buildPaths (const juce::File& documentsFolder);

// The same under the platform's documents folder.
juce::StringArray buildPaths();

enum class OpenResult
{
    opened,  // handed to the system's default application
    missing, // empty path, no such file or a folder: the warning was shown
    refused  // an executable file: never opened, the refusal warning was shown
};

// What opening a manual calls outside the program; tests replace both.
struct Seam
{
    std::function<bool (const juce::File&)> openWithDefaultApplication;
    std::function<void()> showFileMissingWarning;
    std::function<void (const juce::File&)> showExecutableRefusedWarning;
};

Seam systemSeam();

OpenResult openUserGuide (const juce::String& path, const Seam& seam);
OpenResult openUserGuide (const juce::String& path);

// The asynchronous "WARNING" dialog with "File does not exist!".
void showFileMissingWarning();

// The same dialog, saying why a manual marked as a program is not opened and naming it.
void showExecutableRefusedWarning (const juce::File& manual);
juce::String executableRefusedText (const juce::File& manual);
} // namespace UserManuals
