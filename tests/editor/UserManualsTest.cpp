/*
 * Checks how a menu id becomes the path of a manual and what happens when that path is opened. The
 * first test needs no files: it follows an id to an index and the index to a path. The others
 * create real files in a temporary folder and pass them to openUserGuide with a seam whose
 * callbacks only record, so each result (opened, missing or refused) can be matched with the
 * callback it should have caused.
 */
#include <gtest/gtest.h>

#include "editor/UserManuals.h"
#include "platform/OpenWithDefaultApp.h"

namespace
{
TEST (UserManualPaths, MenuIdsSelectTheirManual)
{
    // clang-format off
    struct Case { int menuId; int index; const char* fileName; };
    // Ids 3 to 5 and 9 to 11 are their own index, while 6 to 8 and 12 to 14, the "_D" files, lie
    // six lower: id 13 gives 13 - 6 = 7.
    const Case cases[] = {
        { 3, 3, "Q482 Zentha User Guide-EN.pdf" },   { 4, 4, "Q482 Zentha User Guide-DE.pdf" },
        { 5, 5, "Q482 Zentha User Guide-JA.pdf" },   { 6, 0, "Q482 Zentha User Guide-EN_D.pdf" },
        { 7, 1, "Q482 Zentha User Guide-DE_D.pdf" }, { 8, 2, "Q482 Zentha User Guide-JA_D.pdf" },
        { 9, 9, "Q482 Zentha Quick Guide-EN.pdf" },  { 10, 10, "Q482 Zentha Quick Guide-DE.pdf" },
        { 11, 11, "Q482 Zentha Quick Guide-JA.pdf" }, { 12, 6, "Q482 Zentha Quick Guide-EN_D.pdf" },
        { 13, 7, "Q482 Zentha Quick Guide-DE_D.pdf" }, { 14, 8, "Q482 Zentha Quick Guide-JA_D.pdf" },
    };
    // clang-format on

    const juce::File documents ("/home/someone/Documents");
    const auto paths = UserManuals::buildPaths (documents);
    ASSERT_EQ (paths.size(), UserManuals::numPaths);

    for (const auto& c : cases)
    {
        // Asserted, because the index is used to look up the path next.
        ASSERT_EQ (UserManuals::pathIndexForMenuId (c.menuId), c.index) << c.menuId;
        EXPECT_EQ (paths[c.index], documents.getChildFile ("Vantorel/Q482 Zentha/User Guides").getChildFile (c.fileName).getFullPathName());
    }

    // 2 and 15 are the nearest ids outside the range 3 to 14; an id without a manual gives -1.
    for (const int other : { 0, 1, 2, 15, -1, 100 })
        EXPECT_EQ (UserManuals::pathIndexForMenuId (other), -1) << other;

    // One past the last index in the table, 11: the answer is an empty path.
    EXPECT_TRUE (UserManuals::relativePath (12).isEmpty());
}

// Opening goes through a seam, so no test starts a program or opens a window.
struct ManualFolder : public ::testing::Test
{
    // The callbacks capture this fixture and write to its members, so the seam must not be used
    // after the fixture is gone.
    ManualFolder()
    {
        folder.createDirectory();
        seam.openWithDefaultApplication = [this] (const juce::File& f) { opened.add (f.getFullPathName()); return true; };
        seam.showFileMissingWarning = [this] { ++warnings; };
        seam.showExecutableRefusedWarning = [this] (const juce::File& f) { refusals.add (f.getFullPathName()); };
    }

    ~ManualFolder() override { folder.deleteRecursively(); }

    // Sets or clears the execute permission explicitly, so the result does not depend on the
    // default for new files.
    juce::File makeFile (const char* name, bool executable)
    {
        auto f = folder.getChildFile (name);
        f.replaceWithText ("%PDF-1.4");
        f.setExecutePermission (executable);
        return f;
    }

    // Picks a name not yet in use, so the recursive delete at the end removes only what this test
    // made.
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("manuals", {}) };
    UserManuals::Seam seam;
    juce::StringArray opened;
    juce::StringArray refusals;
    int warnings = 0;
};

TEST_F (ManualFolder, ExistingManualIsHandedToTheDefaultApplication)
{
    const auto manual = makeFile ("guide.pdf", false);
    EXPECT_EQ (UserManuals::openUserGuide (manual.getFullPathName(), seam), UserManuals::OpenResult::opened);
    EXPECT_EQ (opened, juce::StringArray { manual.getFullPathName() });
    EXPECT_EQ (warnings, 0);
}

TEST_F (ManualFolder, MissingEmptyOrFolderPathsWarn)
{
    // A folder named like a manual: a check that only asked whether the path exists would let it
    // through.
    folder.getChildFile ("a folder.pdf").createDirectory();

    for (const auto& path : { folder.getChildFile ("missing.pdf").getFullPathName(), juce::String(),
                              folder.getChildFile ("a folder.pdf").getFullPathName(), juce::String ("relative.pdf") })
        EXPECT_EQ (UserManuals::openUserGuide (path, seam), UserManuals::OpenResult::missing) << path;

    // One warning for each of the four paths.
    EXPECT_EQ (warnings, 4);
    EXPECT_TRUE (opened.isEmpty());
}

TEST_F (ManualFolder, ExecutableFilesAreNeverOpened)
{
    const auto program = makeFile ("guide-with-x-bit.pdf", true);
    EXPECT_EQ (UserManuals::openUserGuide (program.getFullPathName(), seam), UserManuals::OpenResult::refused);

    // The link has a harmless name of its own, but it must be judged by the file it points to.
    const auto link = folder.getChildFile ("link.pdf");
    ASSERT_TRUE (program.createSymbolicLink (link, true));
    EXPECT_EQ (UserManuals::openUserGuide (link.getFullPathName(), seam), UserManuals::OpenResult::refused);

    EXPECT_TRUE (opened.isEmpty());
    // A refusal has its own message, so the "missing" warning must stay silent.
    EXPECT_EQ (warnings, 0);

    // Refused, but the user is told why, with the file's name.
    EXPECT_EQ (refusals, (juce::StringArray { program.getFullPathName(), link.getFullPathName() }));
    EXPECT_TRUE (UserManuals::executableRefusedText (program).contains ("\"guide-with-x-bit.pdf\""));
    EXPECT_TRUE (UserManuals::executableRefusedText (program).contains ("execute permission"));

    // The platform opener refuses it as well, before starting anything.
    EXPECT_TRUE (platform::isExecutableFile (program));
    EXPECT_FALSE (platform::openWithDefaultApplication (program));
    EXPECT_FALSE (platform::openWithDefaultApplication (folder.getChildFile ("missing.pdf")));
    // The counterpart: a file without the permission is not flagged, so the check does not simply
    // refuse everything.
    EXPECT_FALSE (platform::isExecutableFile (makeFile ("plain.pdf", false)));
}
} // namespace
