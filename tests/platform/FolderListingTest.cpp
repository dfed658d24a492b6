/*
 * Checks that listing and copying a folder cover the entries with readable names and leave out
 * names that are not well-formed UTF-8. Each fixture test fills a temporary folder of its own
 * through write() or, for links and raw names, through system calls and helpers. describe() turns
 * the returned entries into a map from name to kind, so a whole listing is compared in one step
 * whatever its order. The UTF-8 check is also tested by itself on byte strings.
 */
#include <gtest/gtest.h>

#include "platform/BoundedFileRead.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"

#include "common/InvalidNames.h"
#include "common/TemporaryHome.h"

#include <map>
#include <string>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
class FolderListing : public ::testing::Test
{
protected:
    void SetUp() override { dir = testsupport::makeUniqueTemporaryFolder ("q482-listing-"); }

    void TearDown() override
    {
#if ! JUCE_WINDOWS
        // Entries whose names are not UTF-8 cannot be held in a juce::File, so the raw removal
        // clears them before JUCE deletes the rest.
        testsupport::removeRawTree (dir);
#endif
        dir.deleteRecursively();
    }

    juce::File write (const juce::String& relative, const juce::String& text = "x") const
    {
        auto f = dir.getChildFile (relative);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (text);
        return f;
    }

    // name -> "folder"/"file", with " link" for a symbolic link.
    static std::map<juce::String, juce::String> describe (const juce::Array<platform::FolderEntry>& entries)
    {
        std::map<juce::String, juce::String> result;

        for (const auto& e : entries)
            result[e.file.getFileName()] = juce::String (e.isFolder ? "folder" : "file") + (e.isLink ? " link" : "");

        return result;
    }

    juce::File dir;
};
} // namespace

TEST_F (FolderListing, ListsEveryEntryOnceWithItsKind)
{
    write ("a.txt");
    write (".hidden");
    write ("sub/inner.txt");
#if ! JUCE_WINDOWS // Wine cannot make symbolic links
    ASSERT_EQ (::symlink ("sub", dir.getChildFile ("toSub").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("a.txt", dir.getChildFile ("toA").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("missing", dir.getChildFile ("dangling").getFullPathName().toRawUTF8()), 0);
#endif

    bool couldRead = false;
    const auto entries = platform::listFolder (dir, &couldRead);
    EXPECT_TRUE (couldRead);

    std::map<juce::String, juce::String> expected { { "a.txt", "file" }, { ".hidden", "file" }, { "sub", "folder" } };
#if ! JUCE_WINDOWS
    // A link takes its kind from what it leads to: toSub counts as a folder, while dangling, which
    // leads nowhere, counts as a file.
    expected.insert ({ { "toSub", "folder link" }, { "toA", "file link" }, { "dangling", "file link" } });
#endif
    EXPECT_EQ (describe (entries), expected);
    // With the links there are six entries; a seventh that repeated a name would pass the map
    // comparison but not this one.
    EXPECT_EQ (entries.size(), (int) expected.size());

    for (const auto& e : entries)
        EXPECT_EQ (e.file.getParentDirectory(), dir);

    // An empty result alone does not tell an empty folder from an unreadable one; the flag does,
    // and it has to go from true to false here.
    EXPECT_TRUE (platform::listFolder (dir.getChildFile ("missing"), &couldRead).isEmpty());
    EXPECT_FALSE (couldRead);
    EXPECT_TRUE (platform::listFolder (juce::File(), &couldRead).isEmpty());
    EXPECT_FALSE (couldRead);
}

TEST (Utf8Names, OnlyWellFormedUtf8IsTaken)
{
    struct Case
    {
        // Held as std::string so that the length travels with the bytes; a sequence cut short,
        // such as c2 alone, must be judged by that length.
        std::string bytes;
        bool wellFormed;
    };

    // clang-format off
    const Case cases[] = {
        { "plain", true }, { "", true },
        { "\xc2\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9", true },    // U+00A9, U+20AC, U+1F3B9
        { "\xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf", true },    // U+D7FF, U+E000, U+FFFF
        { "\xf4\x8f\xbf\xbf", true },                          // U+10FFFF
        { "\xc2", false }, { "\xe2\x82", false }, { "\xf0\x9f\x8e", false },
        { "\xed\xbf\xbf", false },                             // U+DFFF, a surrogate
        { "\xe0\x9f\xbf", false }, { "\xf0\x8f\xbf\xbf", false }, // overlong
        { "\xc2\xc2", false }, { "\xe2(\xa1", false },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (platform::isWellFormedUtf8 (c.bytes.data(), c.bytes.size()), c.wellFormed)
            << juce::String::toHexString (c.bytes.data(), (int) c.bytes.size());

    for (const auto& name : testsupport::invalidNames())
        EXPECT_FALSE (platform::isWellFormedUtf8 (name.bytes.data(), name.bytes.size())) << name.what;

    // The length 3 is passed because a plain literal would end at the NUL. U+0000 is valid in
    // UTF-8 as such but refused here, as no file name can contain it.
    const std::string withNul ("a\0b", 3);
    EXPECT_FALSE (platform::isWellFormedUtf8 (withNul.data(), withNul.size()));
}

#if ! JUCE_WINDOWS // names on Windows are UTF-16 and always well-formed
TEST_F (FolderListing, NamesThatAreNoUtf8AreLeftOutOfListingsCopiesAndPaths)
{
    write ("src/kept.txt", "kept");
    write ("src/sub/deep.txt", "deep");
    const auto src = dir.getChildFile ("src");

    // Each bad name goes in as a file and a folder at the top and as a file one level down, so the
    // recursive copy meets it too.
    for (const auto& name : testsupport::invalidNames())
    {
        SCOPED_TRACE (name.what);
        ASSERT_TRUE (testsupport::addRawFile (src, name.bytes));
        ASSERT_TRUE (testsupport::addRawFolder (src, name.bytes + "-folder"));
        ASSERT_TRUE (testsupport::addRawFile (src.getChildFile ("sub"), name.bytes));
    }

    EXPECT_EQ (describe (platform::listFolder (src)), (std::map<juce::String, juce::String> { { "kept.txt", "file" }, { "sub", "folder" } }));

    const auto copy = dir.getChildFile ("copy");
    // Skipped names do not count as a failure: the copy still reports success.
    ASSERT_TRUE (platform::copyFolderNoReplace (src, copy, platform::copyFileNoReplace));
    EXPECT_EQ (copy.getChildFile ("kept.txt").loadFileAsString(), "kept");
    EXPECT_EQ (copy.getChildFile ("sub/deep.txt").loadFileAsString(), "deep");
    EXPECT_EQ (describe (platform::listFolder (copy)), (std::map<juce::String, juce::String> { { "kept.txt", "file" }, { "sub", "folder" } }));

    // A link into such a folder has no path the toolkit could hold.
    const auto last = testsupport::invalidNames().front().bytes + "-folder";
    // The link's own name is fine; only the path it leads to has bytes that are not UTF-8, so
    // resolving yields an empty string, also for a path below the link.
    ASSERT_EQ (::symlink (testsupport::rawPath (src, last).c_str(), dir.getChildFile ("link").getFullPathName().toRawUTF8()), 0);
    EXPECT_EQ (platform::resolveLinks (dir.getChildFile ("link")), juce::String());
    EXPECT_EQ (platform::resolveLinks (dir.getChildFile ("link/below")), juce::String());

    for (const auto& name : testsupport::invalidNames())
    {
        SCOPED_TRACE (name.what);
        EXPECT_TRUE (testsupport::rawExists (src, name.bytes));
        EXPECT_TRUE (testsupport::rawExists (src.getChildFile ("sub"), name.bytes));
        EXPECT_FALSE (testsupport::rawExists (copy, name.bytes));
    }
}
#endif
