// The Windows branches of the platform layer, run on Windows (or under Wine).
#include "core/TestSupport.h"

#if JUCE_WINDOWS

#include "common/TemporaryHome.h"
#include "core/PresetPaths.h"
#include "platform/FileOps.h"
#include "platform/OpenWithDefaultApp.h"
#include "platform/SpecialFolders.h"
#include "platform/Trash.h"
#include "presets/FavoritesStore.h"
#include "presets/PresetFileOps.h"

#include <windows.h>
#include <shlobj.h>

namespace
{
// Each test gets a temporary folder of its own, which is there before the body runs and is deleted
// afterwards even when an assertion ends the body early.
class WindowsPlatform : public ::testing::Test
{
protected:
    void TearDown() override { dir.deleteRecursively(); }

    juce::File write (const juce::String& relative, const juce::String& text)
    {
        const auto file = dir.getChildFile (relative);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    const juce::File dir = testsupport::makeUniqueTemporaryFolder ("q482-windows-");
};
} // namespace

TEST_F (WindowsPlatform, CommonDocumentsFolderIsTheShellsCsidl46)
{
    WCHAR path[MAX_PATH + 1] = {};
    // FALSE means that the folder is only looked up and not created, so the expected path comes
    // from the shell alone.
    ASSERT_TRUE (SHGetSpecialFolderPathW (nullptr, path, CSIDL_COMMON_DOCUMENTS, FALSE));

    const auto folder = platform::getCommonDocumentsFolder();
    EXPECT_EQ (folder, juce::File (juce::String (path)));
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_TRUE (folder.getFullPathName().endsWithIgnoreCase ("\\Public\\Documents")) << folder.getFullPathName();

    // The presets live there for every user, the "Default" preset directly inside them.
    EXPECT_EQ (PresetFolder().presetsFolder, folder.getChildFile ("Vantorel").getChildFile ("Q482 Zentha").getChildFile ("Presets"));
    EXPECT_EQ (PresetPaths::presetsFolder(), PresetFolder().presetsFolder);
}

TEST_F (WindowsPlatform, PlainFileTestReadsTheFileAttributes)
{
    const auto file = write ("a.Q482preset", "a");
    const auto readOnly = write ("r.Q482preset", "r");
    const auto hidden = write ("h.Q482preset", "h");
    ASSERT_TRUE (SetFileAttributesW (readOnly.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE (SetFileAttributesW (hidden.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_HIDDEN));

    // Read-only and hidden are attributes of a regular file, so both still count as plain; a
    // folder, a missing path and an empty juce::File do not.
    EXPECT_TRUE (platform::isExistingPlainFile (file));
    EXPECT_TRUE (platform::isExistingPlainFile (readOnly));
    EXPECT_TRUE (platform::isExistingPlainFile (hidden));
    EXPECT_FALSE (platform::isExistingPlainFile (dir));
    EXPECT_FALSE (platform::isExistingPlainFile (dir.getChildFile ("missing")));
    EXPECT_FALSE (platform::isExistingPlainFile (juce::File()));

    // A plain delete on Windows fails for a file marked read-only, so the mark is cleared before
    // TearDown() removes the folder.
    SetFileAttributesW (readOnly.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F (WindowsPlatform, CopyAndMoveNeverReplace)
{
    const auto source = write ("a.txt", "source");
    const auto kept = write ("kept.txt", "kept");

    EXPECT_FALSE (platform::copyFileNoReplace (source, kept));
    EXPECT_FALSE (platform::moveNoReplace (source, kept));
    // A target differing only in letter case is the same file on Windows.
    EXPECT_FALSE (platform::copyFileNoReplace (source, dir.getChildFile ("KEPT.TXT")));
    EXPECT_EQ (kept.loadFileAsString(), "kept");
    // A refused move must also leave its source in place, or the file would be lost.
    EXPECT_EQ (source.loadFileAsString(), "source");

    EXPECT_TRUE (platform::copyFileNoReplace (source, dir.getChildFile ("copy.txt")));
    EXPECT_EQ (dir.getChildFile ("copy.txt").loadFileAsString(), "source");
    EXPECT_FALSE (platform::copyFileNoReplace (dir, dir.getChildFile ("folder-copy")));

    EXPECT_TRUE (platform::moveNoReplace (source, dir.getChildFile ("moved.txt")));
    EXPECT_FALSE (source.exists());
    EXPECT_EQ (dir.getChildFile ("moved.txt").loadFileAsString(), "source");

    write ("tree/x.txt", "x");
    write ("tree/sub/y.txt", "y");
    write ("busy/z.txt", "z");
    // busy already holds z.txt. The refusal must neither merge the two trees nor leave half of
    // tree behind, which is why a file deep inside it is checked next.
    EXPECT_FALSE (platform::moveNoReplace (dir.getChildFile ("tree"), dir.getChildFile ("busy")));
    EXPECT_TRUE (dir.getChildFile ("tree/sub/y.txt").existsAsFile());
    EXPECT_TRUE (platform::moveNoReplace (dir.getChildFile ("tree"), dir.getChildFile ("tree2")));
    EXPECT_EQ (dir.getChildFile ("tree2/sub/y.txt").loadFileAsString(), "y");
}

TEST_F (WindowsPlatform, NewFoldersAndFolderCopies)
{
    const auto folder = dir.getChildFile ("New Folder");
    EXPECT_TRUE (platform::createFolderExclusive (folder));
    EXPECT_TRUE (folder.isDirectory());
    // The same call fails once the folder exists, so true means that this very call made it. The
    // next spelling differs only in letter case and names the same folder.
    EXPECT_FALSE (platform::createFolderExclusive (folder));
    EXPECT_FALSE (platform::createFolderExclusive (dir.getChildFile ("new folder")));
    // Missing parents are not created along the way.
    EXPECT_FALSE (platform::createFolderExclusive (dir.getChildFile ("missing/child")));
    EXPECT_FALSE (platform::createFolderExclusive (juce::File()));

    write ("src/x.txt", "x");
    write ("src/sub/y.txt", "y");
    EXPECT_TRUE (platform::copyFolderNoReplace (dir.getChildFile ("src"), dir.getChildFile ("copy"), platform::copyFileNoReplace));
    EXPECT_EQ (dir.getChildFile ("copy/sub/y.txt").loadFileAsString(), "y");
    // The target exists from the first copy, and the two folders are not merged.
    EXPECT_FALSE (platform::copyFolderNoReplace (dir.getChildFile ("src"), dir.getChildFile ("copy"), platform::copyFileNoReplace));
    // SRC is src in other letters, so the target lies inside the source. A comparison that minds
    // the case would miss that, and the copy could then meet its own output as it descends.
    EXPECT_FALSE (platform::copyFolderNoReplace (dir.getChildFile ("src"), dir.getChildFile ("SRC/sub/again"), platform::copyFileNoReplace));
    EXPECT_FALSE (dir.getChildFile ("src/sub/again").exists());
}

TEST_F (WindowsPlatform, RecycleBinTakesFilesAndFolders)
{
    const auto file = write ("gone.Q482preset", "x");
    write ("Bank/a.Q482preset", "a");

    EXPECT_TRUE (platform::moveToTrash (file));
    EXPECT_FALSE (file.exists());
    EXPECT_TRUE (platform::moveToTrash (dir.getChildFile ("Bank")));
    EXPECT_FALSE (dir.getChildFile ("Bank").exists());

    EXPECT_FALSE (platform::moveToTrash (dir.getChildFile ("missing.Q482preset")));
    // No folder path is offered for the recycle bin, so a caller has to expect an empty juce::File
    // on Windows.
    EXPECT_EQ (platform::getTrashFolder(), juce::File());
}

TEST_F (WindowsPlatform, OpenerRefusesProgramsFoldersAndMissingFiles)
{
    // Each file holds just the letter x, so it is the extension that decides, in either case:
    // RUN.BAT is refused like x.cmd.
    for (const char* name : { "setup.exe", "RUN.BAT", "x.cmd", "x.com", "x.msi", "link.lnk", "s.scr", "p.ps1" })
    {
        const auto program = write (name, "x");
        EXPECT_TRUE (platform::isExecutableFile (program)) << name;
        EXPECT_FALSE (platform::openWithDefaultApplication (program)) << name;
    }

    // Only asked about, not opened: opening an accepted document would start a program on the
    // machine that runs the test.
    EXPECT_FALSE (platform::isExecutableFile (write ("Guide.pdf", "x")));
    EXPECT_FALSE (platform::openWithDefaultApplication (dir));
    EXPECT_FALSE (platform::openWithDefaultApplication (dir.getChildFile ("missing.pdf")));
    EXPECT_FALSE (platform::openWithDefaultApplication (juce::File()));
}

TEST_F (WindowsPlatform, FavouritesLiveInTheUsersApplicationData)
{
    const auto file = makeFavouritesFileOptions().getDefaultFile();
    const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

    // The settings file belongs to the current user, unlike the presets folder, which lies in the
    // documents shared by all users; the FAV folder stays with the presets.
    EXPECT_EQ (file, appData.getChildFile ("Vantorel").getChildFile ("Q482 Zentha_Presets.settings"));
    EXPECT_EQ (PresetPaths::favouritesFolder(), PresetFolder().presetsFolder.getChildFile ("FAV"));
}

// Windows paths ignore letter case, and a junction inside the presets folder is followed to
// where it really leads.
TEST_F (WindowsPlatform, InsideFolderTestIgnoresCaseAndResolvesJunctions)
{
    const auto root = dir.getChildFile ("Presets");
    ASSERT_TRUE (root.getChildFile ("sub").createDirectory().wasOk());
    // The whole path is in capitals, and b.Q482preset does not exist, so the answer cannot depend
    // on finding the file.
    const auto shouted = juce::File (root.getFullPathName().toUpperCase()).getChildFile ("SUB\\b.Q482preset");

    EXPECT_TRUE (PresetFileOps::isInsideFolder (shouted, root, false));
    EXPECT_TRUE (PresetFileOps::canCreateInside (shouted, root));
    EXPECT_TRUE (PresetFileOps::canCreateInside (juce::File (root.getFullPathName().toLowerCase()).getChildFile ("new"), root));
    // PRESETS2 starts with the name of the root but is another folder.
    EXPECT_FALSE (PresetFileOps::isInsideFolder (dir.getChildFile ("PRESETS2\\b.Q482preset"), root, false));
    // getChildFile() works out the .. itself, which gives a file beside the root, not in it.
    EXPECT_FALSE (PresetFileOps::isInsideFolder (root.getChildFile ("..\\b.Q482preset"), root, false));

    // A junction to a folder outside: its contents are not inside the presets folder.
    const auto outside = dir.getChildFile ("Outside");
    ASSERT_TRUE (outside.createDirectory().wasOk());
    const auto junction = root.getChildFile ("Elsewhere");
    juce::ChildProcess mklink;

    // mklink is built into cmd and has no program of its own. A junction, unlike a symbolic link,
    // normally needs no special rights. Where it still cannot be made, or not within 20 seconds,
    // the two checks are skipped without failing the test.
    if (mklink.start (juce::StringArray { "cmd", "/c", "mklink", "/J", junction.getFullPathName(), outside.getFullPathName() })
        && mklink.waitForProcessToFinish (20000) && junction.isDirectory() && ! junction.isAChildOf (outside))
    {
        // By its text the path lies below root; only resolving the junction shows that it ends in
        // Outside. The second path does not exist yet, so the existing part above it has to be
        // resolved.
        EXPECT_FALSE (PresetFileOps::isInsideFolder (junction.getChildFile ("c.Q482preset"), root, false));
        EXPECT_FALSE (PresetFileOps::canCreateInside (junction.getChildFile ("new"), root));
    }
}

#endif
