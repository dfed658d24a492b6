/*
 * Runs the platform file helpers on real files below the home directory: where the documents
 * folder lies, what counts as a plain file, and a copy that refuses an existing target.
 */
#include "TestSupport.h"
#include "platform/FileOps.h"
#include "platform/SpecialFolders.h"

#if ! JUCE_WINDOWS // on Linux the documents folder is the user's, found through $HOME
TEST (Platform, DocumentsFolderFollowsHome)
{
    EXPECT_EQ (platform::getCommonDocumentsFolder(), juce::File ("~").getChildFile ("Documents"));
    EXPECT_FALSE (platform::getCommonDocumentsFolder().isAChildOf (juce::File ("/opt")));
}
#endif

TEST (Platform, PlainFileTestAndCopyThatNeverOverwrites)
{
    const auto dir = juce::File ("~").getChildFile ("platform-test");
    dir.createDirectory();
    const auto source = dir.getChildFile ("a.Q482preset");
    const auto target = dir.getChildFile ("b.Q482preset");
    ASSERT_TRUE (source.replaceWithText ("source"));

    EXPECT_TRUE (platform::isExistingPlainFile (source));
    EXPECT_FALSE (platform::isExistingPlainFile (dir));
    EXPECT_FALSE (platform::isExistingPlainFile (target));
    EXPECT_FALSE (platform::isExistingPlainFile (juce::File()));

    ASSERT_TRUE (platform::copyFileNoReplace (source, target));
    EXPECT_EQ (target.loadFileAsString(), juce::String ("source"));

    // The target now differs from the source, so reading it back reveals an overwrite that equal
    // content would hide.
    ASSERT_TRUE (target.replaceWithText ("kept"));
    EXPECT_FALSE (platform::copyFileNoReplace (source, target));
    EXPECT_EQ (target.loadFileAsString(), juce::String ("kept"));

    // A folder and a missing file both fail as sources; the missing one must not leave an empty
    // target behind either.
    EXPECT_FALSE (platform::copyFileNoReplace (dir, dir.getChildFile ("c")));
    EXPECT_FALSE (platform::copyFileNoReplace (dir.getChildFile ("missing"), dir.getChildFile ("d")));
    EXPECT_FALSE (dir.getChildFile ("d").exists());

    dir.deleteRecursively();
}
