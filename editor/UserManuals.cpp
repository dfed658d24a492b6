/*
 * Maps settings-menu ids to twelve PDF manuals, builds their paths and opens one through the
 * system, or warns why it does not. A menu id becomes a path index, which selects an entry of the
 * list from buildPaths. openUserGuide takes that path, checks it and reaches the outside only
 * through the callbacks of a Seam. systemSeam supplies the real callbacks, whose two warnings
 * share one asynchronous dialog.
 */
#include "editor/UserManuals.h"
#include "core/Constants.h"
#include "platform/OpenWithDefaultApp.h"
#include "platform/SpecialFolders.h"

namespace UserManuals
{
// The menu lists the print versions first while the path list starts with the dark ones, hence the
// swapped groups of three. Id 3 gives index 3 (EN.pdf), id 6 gives index 0 (EN_D.pdf).
int pathIndexForMenuId (int menuId) noexcept
{
    // Menu ids 3 ... 14 by path index: print user guides, dark user guides, print quick guides,
    // dark quick guides, each EN, DE, JA.
    static constexpr int indices[] = { 3, 4, 5, 0, 1, 2, 9, 10, 11, 6, 7, 8 };

    if (menuId < 3 || menuId > 14)
        return -1;

    return indices[menuId - 3];
}

// Indices 0 to 5 are user guides and 6 to 11 quick guides, each in the order of the endings. Index
// 9 gives " Quick Guide-" and 9 % 6 = 3, so "EN.pdf". An index out of range gives an empty string.
juce::String relativePath (int index)
{
    static const char* const endings[] = { "EN_D.pdf", "DE_D.pdf", "JA_D.pdf", "EN.pdf", "DE.pdf", "JA.pdf" };

    if (! juce::isPositiveAndBelow (index, numPaths))
        return {};

    return makerFolderName + "/" + productFolderName + "/User Guides/" + productFolderName
           + (index < 6 ? " User Guide-" : " Quick Guide-") + endings[index % 6];
}

juce::StringArray buildPaths (const juce::File& documentsFolder)
{
    juce::StringArray paths;

    for (int i = 0; i < numPaths; ++i)
        paths.add (documentsFolder.getChildFile (relativePath (i)).getFullPathName());

    return paths;
}

juce::StringArray buildPaths()
{
    return buildPaths (platform::getCommonDocumentsFolder());
}

Seam systemSeam()
{
    return { [] (const juce::File& f) { return platform::openWithDefaultApplication (f); },
             [] { showFileMissingWarning(); },
             [] (const juce::File& f) { showExecutableRefusedWarning (f); } };
}

OpenResult openUserGuide (const juce::String& path, const Seam& seam)
{
    // juce::File expects an absolute path, so a relative one becomes an empty File and ends as
    // missing.
    const juce::File file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();

    if (path.isEmpty() || ! file.existsAsFile())
    {
        if (seam.showFileMissingWarning)
            seam.showFileMissingWarning();

        return OpenResult::missing;
    }

    // A manual is a document: something that would run as a program is never handed on.
    // Files copied from FAT, NTFS or network shares often carry the bit; the user is told why.
    if (platform::isExecutableFile (file))
    {
        if (seam.showExecutableRefusedWarning)
            seam.showExecutableRefusedWarning (file);

        return OpenResult::refused;
    }

    // The callback's bool is not used: opened means the file was handed on. An empty callback is
    // skipped and changes no result.
    if (seam.openWithDefaultApplication)
        seam.openWithDefaultApplication (file);

    return OpenResult::opened;
}

OpenResult openUserGuide (const juce::String& path)
{
    return openUserGuide (path, systemSeam());
}

// The launch options take ownership of the label, so it must not be deleted here. launchAsync
// returns at once, and the label's size sets that of the dialog's content.
static void showWarning (const juce::String& text)
{
    auto* label = new juce::Label();
    label->setText (text, juce::dontSendNotification);
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, juce::Colour (0xFFF5F5F5));
    label->setSize (300, 200);

    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (label);
    options.dialogTitle = "WARNING";
    options.dialogBackgroundColour = juce::Colour (0xFF555555);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = true;
    options.launchAsync();
}

void showFileMissingWarning()
{
    showWarning ("File does not exist!");
}

juce::String executableRefusedText (const juce::File& manual)
{
    return "\"" + manual.getFileName() + "\" is marked as a program, so it is not opened. "
                                         "Remove its execute permission to read it.";
}

void showExecutableRefusedWarning (const juce::File& manual)
{
    showWarning (executableRefusedText (manual));
}
} // namespace UserManuals
