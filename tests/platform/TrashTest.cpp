/*
 * Tests moving files, folders and links to the trash on Linux and BSD, where a trash is a pair of
 * folders: files holds the items and info holds one .trashinfo text for each. The fixture points
 * its helpers at the trash of a temporary home, and the tests compare both halves after each move.
 * Items on another file system are expected in the trash at its top or, where that cannot be used,
 * in the home trash.
 */
#include <gtest/gtest.h>

#include "platform/Trash.h"
#include "common/OtherFileSystem.h"
#include "common/StringPrinters.h"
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

    // Returns the raw, still escaped text after the first '=', so a value with an '=' of its own
    // stays whole: Path=/a=b gives /a=b. The marker for an absent key makes a failed comparison
    // readable.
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
    // The folders must not exist yet, as the mode checked below is the one moveToTrash() gives
    // them when it makes them.
    ASSERT_FALSE (trash().exists());

    ASSERT_TRUE (platform::moveToTrash (preset));

    EXPECT_FALSE (preset.exists());
    EXPECT_EQ (trashed ("Lead Pad.Q482preset").loadFileAsString(), "lead");

    struct stat folderInfo;
    ASSERT_EQ (::stat (trash().getChildFile ("files").getFullPathName().toRawUTF8(), &folderInfo), 0);
    // Only the owner may enter; otherwise a trashed file could be reached by other users through a
    // folder more open than the one it came from.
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
    // The orphan sits on a name that will be tried. The first file gets the plain name and the
    // second .2; the third finds both taken, is stopped at .3 by a file that has no info entry,
    // and ends at .4.
    trash().getChildFile ("files/Kick.Q482preset.3").replaceWithText ("orphan");

    ASSERT_TRUE (platform::moveToTrash (first));
    ASSERT_TRUE (platform::moveToTrash (second));
    ASSERT_TRUE (platform::moveToTrash (third));

    EXPECT_EQ (trashed ("Kick.Q482preset").loadFileAsString(), "first");
    EXPECT_EQ (trashed ("Kick.Q482preset.2").loadFileAsString(), "second");
    EXPECT_EQ (trashed ("Kick.Q482preset.3").loadFileAsString(), "orphan");
    EXPECT_EQ (trashed ("Kick.Q482preset.4").loadFileAsString(), "third");

    // The suffix belongs to the name in the trash only; Path keeps the original name, which is
    // what a restore needs.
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

    // Following the link would trash Important.txt instead of the link, so the content of the
    // target is checked as well.
    ASSERT_TRUE (platform::moveToTrash (link));
    EXPECT_TRUE (trashed ("Link").isSymbolicLink());
    EXPECT_EQ (outside.loadFileAsString(), "keep");
}

TEST_F (LinuxTrashTest, ReportsFailureAndChangesNothing)
{
    EXPECT_FALSE (platform::moveToTrash (home.folder.getChildFile ("missing.Q482preset")));
    EXPECT_FALSE (platform::moveToTrash (juce::File()));
    // Either no info folder or an empty one will do; what must not exist is an info file for an
    // item that was never moved.
    EXPECT_FALSE (trash().getChildFile ("info").exists() && trash().getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles) > 0);

    // A trash that cannot be created (a plain file is in the way).
    const auto preset = makeFile ("Presets/Lead.Q482preset", "lead");
    home.folder.getChildFile (".local/share").createDirectory();
    // With a plain file named Trash, no files or info folder can be made below it, and the preset
    // must stay where it is.
    home.folder.getChildFile (".local/share/Trash").replaceWithText ("in the way");
    EXPECT_FALSE (platform::moveToTrash (preset));
    EXPECT_EQ (preset.loadFileAsString(), "lead");

    // The trash itself is never moved into itself.
    home.folder.getChildFile (".local/share/Trash").deleteFile();
    // A successful move first builds a real trash, so the two refusals below come from the item
    // being the trash or lying in it.
    ASSERT_TRUE (platform::moveToTrash (preset));
    EXPECT_FALSE (platform::moveToTrash (trash()));
    EXPECT_FALSE (platform::moveToTrash (trashed ("Lead.Q482preset")));
    EXPECT_TRUE (trashed ("Lead.Q482preset").existsAsFile());
}

TEST_F (LinuxTrashTest, FollowsXdgDataHome)
{
    // The folder is not created here: moveToTrash() has to make it along with the trash inside it.
    const auto dataHome = home.folder.getChildFile ("data");
    ::setenv ("XDG_DATA_HOME", dataHome.getFullPathName().toRawUTF8(), 1);
    const auto preset = makeFile ("Lead.Q482preset", "lead");

    ASSERT_TRUE (platform::moveToTrash (preset));
    EXPECT_TRUE (dataHome.getChildFile ("Trash/files/Lead.Q482preset").existsAsFile());
    EXPECT_TRUE (dataHome.getChildFile ("Trash/info/Lead.Q482preset.trashinfo").existsAsFile());
    ::unsetenv ("XDG_DATA_HOME");
}

// Where the item lies on another file system than the home: reached directly, or through a
// link in the home folder onto it. Either way it goes to that file system's own top-level
// trash, with a Path relative to that file system's top.
struct OtherFileSystemCase
{
    // Also becomes the last part of the GoogleTest name, so it may hold only ASCII letters, digits
    // and underscores.
    const char* name;
    bool throughLink;
};

// GoogleTest finds this by its argument type and prints the name in messages instead of the raw
// bytes of the struct.
void PrintTo (const OtherFileSystemCase& c, std::ostream* os) { *os << c.name; }

class LinuxTrashOnOtherFileSystem : public LinuxTrashTest,
                                    public ::testing::WithParamInterface<OtherFileSystemCase>
{
};

TEST_P (LinuxTrashOnOtherFileSystem, GoesToThatFileSystemsTopTrash)
{
    testsupport::OtherFileSystem other;

    if (! other.isReady())
        GTEST_SKIP() << "needs another file system: " << other.whyNot();

    // Names of this run alone, also if the trash folder is shared with other runs.
    const auto name = "Lead-" + juce::String (testsupport::processId()) + "-"
                      + juce::String::toHexString (juce::Random().nextInt64()) + ".Q482preset";
    const auto realFolder = other.top().getChildFile ("Sounds");
    ASSERT_TRUE (realFolder.createDirectory());
    ASSERT_TRUE (realFolder.getChildFile (name).replaceWithText ("lead"));

    auto folder = realFolder;

    if (GetParam().throughLink)
    {
        // The item is now addressed by a path in the home folder although it lies elsewhere.
        // Choosing the trash from the text of the path would pick the home trash, and a rename to
        // there would have to cross file systems, which fails.
        folder = home.folder.getChildFile ("Presets");
        ASSERT_EQ (::symlink (realFolder.getFullPathName().toRawUTF8(), folder.getFullPathName().toRawUTF8()), 0);
    }

    const auto preset = folder.getChildFile (name);
    ASSERT_TRUE (platform::moveToTrash (preset));

    const auto topTrash = other.top().getChildFile (".Trash-" + juce::String ((juce::uint64)::getuid()));
    const auto infoFile = topTrash.getChildFile ("info/" + name + ".trashinfo");

    EXPECT_FALSE (realFolder.getChildFile (name).exists());
    EXPECT_EQ (topTrash.getChildFile ("files/" + name).loadFileAsString(), juce::String ("lead"));
    // No leading slash and no trace of the link: Path is counted from the top of the file system,
    // so it stays right when that is mounted elsewhere.
    EXPECT_EQ (infoLine (infoFile, "Path"), platform::escapePathForTrashInfo ("Sounds/" + name))
        << infoFile.loadFileAsString();
    EXPECT_FALSE (realFolder.getChildFile (".Trash-" + juce::String ((juce::uint64)::getuid())).exists())
        << "a trash below the link is no trash any desktop shows";
    EXPECT_EQ (trash().getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles), 0)
        << "the home trash tells of nothing it does not hold";
}

// clang-format off
const OtherFileSystemCase otherFileSystemCases[] = {
    { "Directly", false },
    { "ThroughALinkInTheHome", true },
};
// clang-format on

INSTANTIATE_TEST_SUITE_P (Cases, LinuxTrashOnOtherFileSystem, ::testing::ValuesIn (otherFileSystemCases),
                          [] (const ::testing::TestParamInfo<OtherFileSystemCase>& paramInfo) { return std::string (paramInfo.param.name); });

// Where that file system has no trash this user may use (here a file is in the way of its
// .Trash-<uid>), the item is copied into the home trash with its absolute path and only then
// removed: failing would make the caller delete it for good.
TEST_F (LinuxTrashTest, WithoutAUsableTrashOnItsFileSystemAnItemGoesToTheHomeTrash)
{
    testsupport::OtherFileSystem other;

    if (! other.isReady())
        GTEST_SKIP() << "needs another file system: " << other.whyNot();

    // A plain file takes the name of the trash folder, so the folder can be neither found nor
    // made.
    const auto blocker = other.top().getChildFile (".Trash-" + juce::String ((juce::uint64)::getuid()));
    ASSERT_TRUE (blocker.replaceWithText ("in the way"));
    const auto pack = other.top().getChildFile ("Pack " + juce::String::toHexString (juce::Random().nextInt64()));
    ASSERT_TRUE (pack.getChildFile ("sub").createDirectory());
    ASSERT_TRUE (pack.getChildFile ("sub/one.Q482preset").replaceWithText ("one"));
    ASSERT_TRUE (pack.getChildFile ("Manual.pdf").replaceWithText ("manual"));
    const auto preset = other.top().getChildFile ("Lead.Q482preset");
    ASSERT_TRUE (preset.replaceWithText ("lead"));

    // A tree and a single file are both tried: a rename cannot cross file systems, so each has to
    // be copied in full before its source is removed.
    ASSERT_TRUE (platform::moveToTrash (pack));
    ASSERT_TRUE (platform::moveToTrash (preset));

    EXPECT_FALSE (pack.exists());
    EXPECT_FALSE (preset.exists());
    EXPECT_EQ (trashed (pack.getFileName() + "/sub/one.Q482preset").loadFileAsString(), juce::String ("one"));
    EXPECT_EQ (trashed (pack.getFileName() + "/Manual.pdf").loadFileAsString(), juce::String ("manual"));
    EXPECT_EQ (trashed ("Lead.Q482preset").loadFileAsString(), juce::String ("lead"));
    // Here Path is absolute, in contrast to the top-level trash, since an item in the home trash
    // can come from any file system.
    EXPECT_EQ (infoLine (info (pack.getFileName()), "Path"), platform::escapePathForTrashInfo (pack.getFullPathName()))
        << info (pack.getFileName()).loadFileAsString();
    EXPECT_EQ (infoLine (info ("Lead.Q482preset"), "Path"), platform::escapePathForTrashInfo (preset.getFullPathName()));
    EXPECT_EQ (blocker.loadFileAsString(), juce::String ("in the way"));
}

TEST (TrashInfoPath, EscapesEverythingButUnreservedCharactersAndSlashes)
{
    // clang-format off
    struct Case { const char* path; const char* escaped; };
    // Escaping works on the UTF-8 bytes and writes upper-case digits: the bytes c3 bc become
    // %C3%BC. The percent sign itself turns into %25, as c%d could otherwise be taken for an
    // escape when read back, and an escaped newline keeps Path on its one line.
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
