/*
 * Tests the copy, move and create operations on real files in a temporary folder. The common rule
 * is that an operation whose target exists, or which cannot be completed, returns false and leaves
 * both sides as they were. Each test therefore checks the contents on disk as well as the returned
 * value.
 */
#include <gtest/gtest.h>

#include "platform/FileOps.h"

#include "common/OtherFileSystem.h"
#include "common/TemporaryHome.h"

#if ! JUCE_WINDOWS
#include <unistd.h>
#endif

namespace
{
class FileOps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder of its own for each test, so leftovers cannot occupy a path that another test
        // expects to be free.
        dir = testsupport::makeUniqueTemporaryFolder ("q482-fileops-");
    }

    void TearDown() override { dir.deleteRecursively(); }

    juce::File write (const juce::String& relative, const juce::String& text) const
    {
        auto f = dir.getChildFile (relative);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (text);
        return f;
    }

    juce::File dir;
};
} // namespace

TEST_F (FileOps, NothingExistingIsReplaced)
{
    // The two files differ in content, so the checks at the end would show an overwrite in either
    // direction.
    const auto source = write ("source.txt", "new");
    const auto target = write ("target.txt", "old");
    const auto emptyFolder = dir.getChildFile ("empty");
    emptyFolder.createDirectory();
    const auto folder = dir.getChildFile ("folder");
    write ("folder/inside.txt", "inside");

    EXPECT_FALSE (platform::copyFileNoReplace (source, target));
    EXPECT_FALSE (platform::moveNoReplace (source, target));
    // rename(2) would silently replace an empty folder.
    EXPECT_FALSE (platform::moveNoReplace (folder, emptyFolder));
    // The last argument is the function that copies each single file.
    EXPECT_FALSE (platform::copyFolderNoReplace (folder, emptyFolder, platform::copyFileNoReplace));
    EXPECT_FALSE (platform::createFolderExclusive (emptyFolder));

    EXPECT_EQ (source.loadFileAsString(), "new");
    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_EQ (folder.getChildFile ("inside.txt").loadFileAsString(), "inside");
    // Still empty, so the refused folder copy did not leave a part of its work behind.
    EXPECT_EQ (emptyFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (FileOps, CopiesAndMovesIntoFreePaths)
{
    const auto source = write ("a.txt", "a");
    // The copy comes first because the move takes the source away.
    EXPECT_TRUE (platform::copyFileNoReplace (source, dir.getChildFile ("b.txt")));
    EXPECT_TRUE (platform::moveNoReplace (source, dir.getChildFile ("c.txt")));
    EXPECT_EQ (dir.getChildFile ("b.txt").loadFileAsString(), "a");
    EXPECT_EQ (dir.getChildFile ("c.txt").loadFileAsString(), "a");
    EXPECT_FALSE (source.exists());

    write ("tree/x.txt", "x");
    write ("tree/sub/y.txt", "y");
    EXPECT_TRUE (platform::moveNoReplace (dir.getChildFile ("tree"), dir.getChildFile ("moved")));
    EXPECT_EQ (dir.getChildFile ("moved/sub/y.txt").loadFileAsString(), "y");
}

TEST_F (FileOps, FolderCopyKeepsLinksAsLinksAndRefusesItsOwnInside)
{
    write ("src/x.txt", "x");
    write ("src/sub/y.txt", "y");
#if ! JUCE_WINDOWS // symbolic links are a Linux matter here (Wine cannot make them)
    // The link leads from src/sub back up to src, so a copy that followed it would descend through
    // sub/up/sub/up without end.
    ASSERT_EQ (::symlink ("..", dir.getChildFile ("src/sub/up").getFullPathName().toRawUTF8()), 0);
#endif

    EXPECT_TRUE (platform::copyFolderNoReplace (dir.getChildFile ("src"), dir.getChildFile ("copy"), platform::copyFileNoReplace));
    EXPECT_EQ (dir.getChildFile ("copy/sub/y.txt").loadFileAsString(), "y");
#if ! JUCE_WINDOWS
    EXPECT_TRUE (dir.getChildFile ("copy/sub/up").isSymbolicLink());
#endif

    // The target lies inside the source, where a copy would meet its own output. The refusal must
    // come before the target folder is made, as the next check shows.
    EXPECT_FALSE (platform::copyFolderNoReplace (dir.getChildFile ("src"), dir.getChildFile ("src/sub/again"), platform::copyFileNoReplace));
    EXPECT_FALSE (dir.getChildFile ("src/sub/again").exists());
}

// Onto another file system a file is copied and its original removed only afterwards; a folder
// is refused (a rename cannot take it there) and stays whole where it was.
TEST_F (FileOps, MovesAcrossFileSystemsLoseNothing)
{
    testsupport::OtherFileSystem other;

    // A machine that offers no second file system skips the test, since a move within one would
    // not exercise the copying path.
    if (! other.isReady())
        GTEST_SKIP() << "needs another file system: " << other.whyNot();

    const auto file = write ("one.Q482preset", "one");
    write ("pack/two.Q482preset", "two");
    write ("pack/sub/Manual.pdf", "manual");

    EXPECT_TRUE (platform::moveNoReplace (file, other.top().getChildFile ("one.Q482preset")));
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (other.top().getChildFile ("one.Q482preset").loadFileAsString(), juce::String ("one"));

    // The nested file matters here: a folder moved piece by piece could fail halfway and leave its
    // contents split between the two places.
    EXPECT_FALSE (platform::moveNoReplace (dir.getChildFile ("pack"), other.top().getChildFile ("pack")));
    EXPECT_FALSE (other.top().getChildFile ("pack").exists());
    EXPECT_EQ (dir.getChildFile ("pack/two.Q482preset").loadFileAsString(), juce::String ("two"));
    EXPECT_EQ (dir.getChildFile ("pack/sub/Manual.pdf").loadFileAsString(), juce::String ("manual"));
}
