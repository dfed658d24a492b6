/*
 * Tests path and file helpers, mostly in folders below the home directory, which juce::File ("~")
 * stands for. Each test that writes files builds a folder of its own there, checks both the return
 * values and what is on disk afterwards, and deletes the folder at the end. A return value alone
 * would not show whether a refused copy or move had still changed its target.
 */
#include "core/TestSupport.h"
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

    // The target now differs from the source, so an overwrite would show in its text even if the
    // call reported failure.
    ASSERT_TRUE (target.replaceWithText ("kept"));
    EXPECT_FALSE (platform::copyFileNoReplace (source, target));
    EXPECT_EQ (target.loadFileAsString(), juce::String ("kept"));

    // A folder is no source for a file copy, and a missing source must not leave an empty target
    // behind.
    EXPECT_FALSE (platform::copyFileNoReplace (dir, dir.getChildFile ("c")));
    EXPECT_FALSE (platform::copyFileNoReplace (dir.getChildFile ("missing"), dir.getChildFile ("d")));
    EXPECT_FALSE (dir.getChildFile ("d").exists());

    dir.deleteRecursively();
}

TEST (Platform, PutInPlaceTakesOnlyAFreeName)
{
    const auto dir = juce::File ("~").getChildFile ("platform-put-test");
    // Leftovers of an interrupted run would occupy the target name and make the first move fail.
    dir.deleteRecursively();
    ASSERT_TRUE (dir.createDirectory());
    const auto temp = dir.getChildFile (".temp");
    const auto target = dir.getChildFile ("a.Q482preset");
    ASSERT_TRUE (temp.replaceWithText ("new"));

    ASSERT_TRUE (platform::putInPlaceNoReplace (temp, target));
    EXPECT_EQ (target.loadFileAsString(), juce::String ("new"));

    ASSERT_TRUE (temp.replaceWithText ("newer"));
    ASSERT_TRUE (target.replaceWithText ("kept"));
    EXPECT_FALSE (platform::putInPlaceNoReplace (temp, target));
    EXPECT_EQ (target.loadFileAsString(), juce::String ("kept"));

    EXPECT_FALSE (platform::putInPlaceNoReplace (temp, juce::File()));
    EXPECT_FALSE (platform::putInPlaceNoReplace (juce::File(), dir.getChildFile ("b.Q482preset")));
    EXPECT_FALSE (dir.getChildFile ("b.Q482preset").exists());

#if ! JUCE_WINDOWS
    // A link at the target name is taken as something there: nothing is written through it.
    const auto linked = dir.getChildFile ("elsewhere.txt");
    // elsewhere.txt is never created, so the link dangles: a check that follows links would take
    // the name as free, and a write through it would create elsewhere.txt.
    const auto link = dir.getChildFile ("link.Q482preset");
    ASSERT_TRUE (linked.createSymbolicLink (link, false));
    EXPECT_FALSE (platform::putInPlaceNoReplace (temp, link));
    EXPECT_FALSE (linked.exists());
#endif

    dir.deleteRecursively();
}

// /ab starts with the text /a but is its sibling, so a matching prefix is not enough: the base
// must be the whole path or be followed by a separator. Letter case counts except on Windows,
// where C:\A\b lies below C:\a.
TEST (Platform, PathComparisonFollowsTheFileSystem)
{
#if JUCE_WINDOWS
    const bool caseIgnored = true;
    const juce::String a ("C:\\a"), ab ("C:\\ab"), below ("C:\\a\\b"), upper ("C:\\A\\b");
#else
    const bool caseIgnored = false;
    const juce::String a ("/a"), ab ("/ab"), below ("/a/b"), upper ("/A/b");
#endif
    // clang-format off
    const struct { juce::String path, base; bool expected; } cases[] = {
        { a, a, true },
        { below, a, true },
        { ab, a, false },
        { a, below, false },
        { upper, a, caseIgnored },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (platform::isSameOrBelowPath (c.path, c.base), c.expected) << c.path << " in " << c.base;
}

#if ! JUCE_WINDOWS // junctions and links on Windows: WindowsPlatformTests
TEST (Platform, ResolvingLinksKeepsTheMissingRest)
{
    const auto dir = juce::File ("~").getChildFile ("platform-links-test");
    dir.deleteRecursively();
    const auto real = dir.getChildFile ("real");
    ASSERT_TRUE (real.createDirectory());
    const auto link = dir.getChildFile ("link");
    ASSERT_TRUE (real.createSymbolicLink (link, false));

    // The expected text is itself resolved, because the home directory may lie below a link and
    // then differ from the path in dir.
    const auto resolvedReal = platform::resolveLinks (real);
    ASSERT_TRUE (resolvedReal.isNotEmpty());
    EXPECT_EQ (platform::resolveLinks (link), resolvedReal);
    // Only the part that exists can be resolved; the missing names are added unchanged, so
    // link/missing/x becomes the real folder followed by /missing/x.
    EXPECT_EQ (platform::resolveLinks (link.getChildFile ("missing").getChildFile ("x")), resolvedReal + "/missing/x");
    EXPECT_EQ (platform::resolveLinks (juce::File ("/")), juce::String());

    dir.deleteRecursively();
}
#endif
