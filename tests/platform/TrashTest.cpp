#include <gtest/gtest.h>

#include "platform/Trash.h"
#include "common/TemporaryHome.h"

using testsupport::TemporaryHome;

#if JUCE_LINUX || JUCE_BSD

#include <sys/stat.h>
#include <unistd.h>

namespace
{
class LinuxTrashTest : public ::testing::Test
{
protected:
    // clang-format off
    juce::File trash() const        { return home.folder.getChildFile (".local/share/Trash"); }
    juce::File trashed (const juce::String& name) const  { return trash().getChildFile ("files").getChildFile (name); }
    juce::File info (const juce::String& name) const     { return trash().getChildFile ("info").getChildFile (name + ".trashinfo"); }
    // clang-format on

    juce::File makeFile (const juce::String& relativePath, const juce::String& content) const
    {
        auto file = home.folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (content);
        return file;
    }

    static juce::String infoLine (const juce::File& infoFile, const juce::String& key)
    {
        juce::StringArray lines;
        lines.addLines (infoFile.loadFileAsString());

        for (const auto& line : lines)
            if (line.startsWith (key + "="))
                return line.fromFirstOccurrenceOf ("=", false, false);

        return "<missing>";
    }

    TemporaryHome home;
};
} // namespace

TEST_F (LinuxTrashTest, CreatesTheTrashFoldersAndWritesTheInfoFile)
{
    const auto preset = makeFile ("Documents/Presets/Lead Pad.Q482preset", "lead");
    ASSERT_FALSE (trash().exists());

    ASSERT_TRUE (platform::moveToTrash (preset));

    EXPECT_FALSE (preset.exists());
    EXPECT_EQ (trashed ("Lead Pad.Q482preset").loadFileAsString(), "lead");

    struct stat folderInfo;
    ASSERT_EQ (::stat (trash().getChildFile ("files").getFullPathName().toRawUTF8(), &folderInfo), 0);
    EXPECT_EQ (folderInfo.st_mode & 0777, 0700u);

    const auto infoFile = info ("Lead Pad.Q482preset");
    ASSERT_TRUE (infoFile.existsAsFile());
    EXPECT_TRUE (infoFile.loadFileAsString().startsWith ("[Trash Info]\n"));
    EXPECT_EQ (infoLine (infoFile, "Path"), platform::escapePathForTrashInfo (preset.getFullPathName()));
    EXPECT_TRUE (infoLine (infoFile, "Path").endsWith ("/Documents/Presets/Lead%20Pad.Q482preset"));

    const auto date = infoLine (infoFile, "DeletionDate");
    EXPECT_EQ (date.length(), 19) << date;
    // clang-format off
    EXPECT_TRUE (date.matchesWildcard ("????" "-??" "-??T??:??:??", false)) << date;
    // clang-format on
    EXPECT_TRUE (date.startsWith (juce::Time::getCurrentTime().formatted ("%Y-")));
}

TEST_F (LinuxTrashTest, NameCollisionsGetUniqueNamesAndNothingIsReplaced)
{
    const auto first = makeFile ("a/Kick.Q482preset", "first");
    const auto second = makeFile ("b/Kick.Q482preset", "second");
    const auto third = makeFile ("c/Kick.Q482preset", "third");

    // An orphan in files/ without an info file must not be replaced either.
    trash().getChildFile ("files").createDirectory();
    trash().getChildFile ("files/Kick.Q482preset.3").replaceWithText ("orphan");

    ASSERT_TRUE (platform::moveToTrash (first));
    ASSERT_TRUE (platform::moveToTrash (second));
    ASSERT_TRUE (platform::moveToTrash (third));

    EXPECT_EQ (trashed ("Kick.Q482preset").loadFileAsString(), "first");
    EXPECT_EQ (trashed ("Kick.Q482preset.2").loadFileAsString(), "second");
    EXPECT_EQ (trashed ("Kick.Q482preset.3").loadFileAsString(), "orphan");
    EXPECT_EQ (trashed ("Kick.Q482preset.4").loadFileAsString(), "third");

    EXPECT_TRUE (infoLine (info ("Kick.Q482preset.2"), "Path").endsWith ("/b/Kick.Q482preset"));
    EXPECT_TRUE (infoLine (info ("Kick.Q482preset.4"), "Path").endsWith ("/c/Kick.Q482preset"));
    EXPECT_FALSE (info ("Kick.Q482preset.3").exists()) << "a failed attempt leaves no info file behind";
}

TEST_F (LinuxTrashTest, MovesFoldersWithTheirContentAndLinksAsLinks)
{
    makeFile ("Presets/Drums/Kick.Q482preset", "kick");
    const auto drums = home.folder.getChildFile ("Presets/Drums");
    const auto outside = makeFile ("Keep/Important.txt", "keep");
    const auto link = home.folder.getChildFile ("Presets/Link");
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

    ASSERT_TRUE (platform::moveToTrash (drums));
    EXPECT_FALSE (drums.exists());
    EXPECT_EQ (trashed ("Drums/Kick.Q482preset").loadFileAsString(), "kick");
    EXPECT_TRUE (info ("Drums").existsAsFile());

    ASSERT_TRUE (platform::moveToTrash (link));
    EXPECT_TRUE (trashed ("Link").isSymbolicLink());
    EXPECT_EQ (outside.loadFileAsString(), "keep");
}

TEST_F (LinuxTrashTest, ReportsFailureAndChangesNothing)
{
    EXPECT_FALSE (platform::moveToTrash (home.folder.getChildFile ("missing.Q482preset")));
    EXPECT_FALSE (platform::moveToTrash (juce::File()));
    EXPECT_FALSE (trash().getChildFile ("info").exists() && trash().getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles) > 0);

    // A trash that cannot be created (a plain file is in the way).
    const auto preset = makeFile ("Presets/Lead.Q482preset", "lead");
    home.folder.getChildFile (".local/share").createDirectory();
    home.folder.getChildFile (".local/share/Trash").replaceWithText ("in the way");
    EXPECT_FALSE (platform::moveToTrash (preset));
    EXPECT_EQ (preset.loadFileAsString(), "lead");

    // The trash itself is never moved into itself.
    home.folder.getChildFile (".local/share/Trash").deleteFile();
    ASSERT_TRUE (platform::moveToTrash (preset));
    EXPECT_FALSE (platform::moveToTrash (trash()));
    EXPECT_FALSE (platform::moveToTrash (trashed ("Lead.Q482preset")));
    EXPECT_TRUE (trashed ("Lead.Q482preset").existsAsFile());
}

TEST_F (LinuxTrashTest, FollowsXdgDataHome)
{
    const auto dataHome = home.folder.getChildFile ("data");
    ::setenv ("XDG_DATA_HOME", dataHome.getFullPathName().toRawUTF8(), 1);
    const auto preset = makeFile ("Lead.Q482preset", "lead");

    ASSERT_TRUE (platform::moveToTrash (preset));
    EXPECT_TRUE (dataHome.getChildFile ("Trash/files/Lead.Q482preset").existsAsFile());
    EXPECT_TRUE (dataHome.getChildFile ("Trash/info/Lead.Q482preset.trashinfo").existsAsFile());
    ::unsetenv ("XDG_DATA_HOME");
}

TEST_F (LinuxTrashTest, ItemsOnAnotherFileSystemGoToThatFileSystemsTrash)
{
    const juce::File otherDevice ("/dev/shm");
    struct stat homeInfo, otherInfo;

    if (::stat (home.folder.getFullPathName().toRawUTF8(), &homeInfo) != 0
        || ::stat (otherDevice.getFullPathName().toRawUTF8(), &otherInfo) != 0
        || homeInfo.st_dev == otherInfo.st_dev || ::access ("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "needs a writable /dev/shm on another file system";

    const auto topTrash = otherDevice.getChildFile (".Trash-" + juce::String ((juce::uint64)::getuid()));
    const auto topTrashExisted = topTrash.exists();
    const auto folder = otherDevice.getNonexistentChildFile ("q482-list-trash-", "", false);
    const auto preset = folder.getChildFile ("Lead.Q482preset");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (preset.replaceWithText ("lead"));

    const auto moved = platform::moveToTrash (preset);
    const auto trashedName = topTrash.getChildFile ("files/Lead.Q482preset");
    const auto infoFile = topTrash.getChildFile ("info/Lead.Q482preset.trashinfo");
    const auto stored = trashedName.loadFileAsString();
    const auto path = infoLine (infoFile, "Path");

    trashedName.deleteFile();
    infoFile.deleteFile();
    folder.deleteRecursively();

    if (! topTrashExisted)
        topTrash.deleteRecursively();

    ASSERT_TRUE (moved);
    EXPECT_EQ (stored, "lead");
    EXPECT_EQ (path, platform::escapePathForTrashInfo (folder.getFileName() + "/Lead.Q482preset"));
}

TEST (TrashInfoPath, EscapesEverythingButUnreservedCharactersAndSlashes)
{
    // clang-format off
    struct Case { const char* path; const char* escaped; };
    const Case cases[] = {
        { "/home/u/Presets/Lead.Q482preset", "/home/u/Presets/Lead.Q482preset" },
        { "/a b/c%d#e?f", "/a%20b/c%25d%23e%3Ff" },
        { "/x/Gr\xc3\xbc" "n", "/x/Gr%C3%BCn" },
        { "/x/a_b-c.d~e", "/x/a_b-c.d~e" },
        { "/x/new\nline", "/x/new%0Aline" },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (platform::escapePathForTrashInfo (juce::String (juce::CharPointer_UTF8 (c.path))), c.escaped);
}

#endif
