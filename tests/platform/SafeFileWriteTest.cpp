#include <gtest/gtest.h>

#include "platform/SafeFileWrite.h"

#include "common/FullDisk.h"
#include "common/TemporaryHome.h"

#include <utility>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
class SafeFileWrite : public ::testing::Test
{
protected:
    void SetUp() override { dir = testsupport::makeUniqueTemporaryFolder ("q482-safewrite-"); }
    void TearDown() override { dir.deleteRecursively(); }

    juce::StringArray namesInDir() const
    {
        juce::StringArray names;

        for (const auto& f : dir.findChildFiles (juce::File::findFiles, false, "*"))
            names.add (f.getFileName());

        names.sort (false);
        return names;
    }

    static bool replace (const juce::File& f, const juce::String& text)
    {
        return platform::replaceFileContent (f, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    static bool writeNew (const juce::File& f, const juce::String& text)
    {
        return platform::writeNewFileContent (f, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    juce::File dir;
};
} // namespace

TEST_F (SafeFileWrite, ReplacesAndCreatesLeavingNoTemporaryFile)
{
    const auto target = dir.getChildFile ("A.Q482preset");

    EXPECT_TRUE (replace (target, "first"));
    EXPECT_TRUE (replace (target, "second, longer"));
    EXPECT_EQ (target.loadFileAsString(), "second, longer");

    const auto fresh = dir.getChildFile ("B.Q482preset");
    EXPECT_TRUE (writeNew (fresh, "new"));
    EXPECT_FALSE (writeNew (fresh, "again")) << "an existing file is never replaced";
    EXPECT_EQ (fresh.loadFileAsString(), "new");

    EXPECT_EQ (namesInDir(), juce::StringArray ("A.Q482preset", "B.Q482preset"));
}

// A write that runs out of room (files cannot grow past 8 bytes here) fails and leaves the old
// file, or no file, exactly as before.
TEST_F (SafeFileWrite, AFullDiskChangesNothing)
{
    const auto target = dir.getChildFile ("A.Q482preset");
    ASSERT_TRUE (replace (target, "old"));
    const auto source = dir.getChildFile ("Manual.pdf");
    ASSERT_TRUE (replace (source, "much more than eight bytes"));

    {
        testsupport::FullDisk fullDisk (8);

        if (! fullDisk.isActive())
            GTEST_SKIP() << "file sizes cannot be limited here";

        EXPECT_FALSE (replace (target, "much more than eight bytes"));
        EXPECT_FALSE (writeNew (dir.getChildFile ("B.Q482preset"), "much more than eight bytes"));
        EXPECT_FALSE (platform::copyToNewFile (source, dir.getChildFile ("Copy.pdf")));
    }

    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_EQ (namesInDir(), juce::StringArray ("A.Q482preset", "Manual.pdf"));
}

// A copy streams a file of any size byte for byte into a new file with the source's
// permissions; it replaces nothing, and what is no regular file is refused before it is opened.
TEST_F (SafeFileWrite, CopiesAnyRegularFileIntoAFreeName)
{
    juce::MemoryBlock bytes ((size_t) 5 << 20);
    juce::Random random (7);

    for (size_t i = 0; i < bytes.getSize(); ++i)
        bytes[i] = (char) random.nextInt (256);

    const auto source = dir.getChildFile ("Manual.pdf");
    ASSERT_TRUE (source.replaceWithData (bytes.getData(), bytes.getSize()));
#if ! JUCE_WINDOWS
    ASSERT_EQ (::chmod (source.getFullPathName().toRawUTF8(), 0640), 0);
#endif

    const auto copy = dir.getChildFile ("Copy.pdf");
    ASSERT_TRUE (platform::copyToNewFile (source, copy));
    juce::MemoryBlock copied;
    ASSERT_TRUE (copy.loadFileAsData (copied));
    EXPECT_TRUE (copied == bytes);
#if ! JUCE_WINDOWS
    struct stat info;
    ASSERT_EQ (::stat (copy.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0640u);
#endif

    const auto existing = dir.getChildFile ("Existing.txt");
    ASSERT_TRUE (replace (existing, "keep"));
    EXPECT_FALSE (platform::copyToNewFile (source, existing));
    EXPECT_EQ (existing.loadFileAsString(), "keep");
    EXPECT_FALSE (platform::copyToNewFile (dir.getChildFile ("missing"), dir.getChildFile ("Nothing.txt")));
    EXPECT_FALSE (platform::copyToNewFile (dir, dir.getChildFile ("Folder copy")));

#if ! JUCE_WINDOWS
    // Opening a named pipe would wait for a writer for ever.
    const auto pipe = dir.getChildFile ("pipe");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0644), 0);
    EXPECT_FALSE (platform::copyToNewFile (pipe, dir.getChildFile ("Pipe copy")));
    pipe.deleteFile();
#endif

    EXPECT_EQ (namesInDir(), juce::StringArray ("Copy.pdf", "Existing.txt", "Manual.pdf"));
}

// A file the user made read-only is refused and keeps its content and its permissions; the
// permissions of a writable one survive its replacement.
TEST_F (SafeFileWrite, ReadOnlyFilesAreRefusedAndPermissionsKept)
{
    const auto locked = dir.getChildFile ("Locked.Q482preset");
    const auto privateFile = dir.getChildFile ("Private.Q482preset");
    ASSERT_TRUE (replace (locked, "keep"));
    ASSERT_TRUE (replace (privateFile, "mine"));
    ASSERT_TRUE (locked.setReadOnly (true));

#if ! JUCE_WINDOWS
    ASSERT_EQ (::chmod (privateFile.getFullPathName().toRawUTF8(), 0600), 0);
#endif

    EXPECT_FALSE (platform::isWritablePlainFile (locked));
    EXPECT_FALSE (replace (locked, "lost"));
    EXPECT_EQ (locked.loadFileAsString(), "keep");
#if ! JUCE_WINDOWS
    struct stat lockedInfo;
    ASSERT_EQ (::stat (locked.getFullPathName().toRawUTF8(), &lockedInfo), 0);
    EXPECT_EQ (lockedInfo.st_mode & 0222, 0u);
#endif

    EXPECT_FALSE (replace (dir, "a folder")) << "a folder is never replaced";

    EXPECT_TRUE (replace (privateFile, "still mine"));
#if ! JUCE_WINDOWS
    struct stat info;
    ASSERT_EQ (::stat (privateFile.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0600u);
#endif

    locked.setReadOnly (false);
}

// Target names up to the file systems' limit of 255 bytes, in one-, three- and four-byte
// characters: the temporary name beside them must fit as well.
TEST_F (SafeFileWrite, WritesTargetsWithNamesOfTheLongestLength)
{
    const juce::String names[] {
        juce::String::repeatedString ("a", 244) + ".Q482preset",
        juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xe9\x9f\xb3")), 81) + ".Q482preset", // 254 bytes
        juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xf0\x9f\x8e\xb9")), 61) + ".Q482preset",
        juce::String::repeatedString ("b", 255),
    };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        ASSERT_LE (name.getNumBytesAsUTF8(), 255u);
        const auto target = dir.getChildFile (name);

        EXPECT_TRUE (writeNew (target, "new"));
        EXPECT_TRUE (replace (target, "replaced"));
        EXPECT_EQ (target.loadFileAsString(), "replaced");
        EXPECT_EQ (namesInDir(), juce::StringArray (name));
        target.deleteFile();
    }
}

TEST (SafeFileWriteNames, TemporaryNamesAreRecognisedExactly)
{
    struct Case
    {
        const char* name;
        const char* target; // "" when it is not a temporary name
    };

    // clang-format off
    const Case cases[] {
        { ".A.Q482preset.0123456789abcdef.tmp", "A.Q482preset" },
        { "..hidden.Q482preset.fedcba9876543210.tmp", ".hidden.Q482preset" },
        { ".A.Q482preset.0123456789abcde.tmp",  "" }, // fifteen digits
        { ".A.Q482preset.0123456789ABCDEF.tmp", "" },
        { "A.Q482preset.0123456789abcdef.tmp",  "" }, // not hidden
        { ".A.Q482preset",                      "" },
        { "..0123456789abcdef.tmp",             "" }, // no target name
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (platform::targetNameOfTemporary (c.name), juce::String (c.target)) << c.name;

    // clang-format off
    const std::pair<const char*, bool> currentForms[] {
        { ".q482-0123456789abcdef.tmp",  true  },
        { ".q482-0123456789abcde.tmp",   false }, // fifteen digits
        { ".q482-0123456789abcdef0.tmp", false },
        { ".q482-0123456789ABCDEF.tmp",  false },
        { "q482-0123456789abcdef.tmp",   false }, // not hidden
        { ".q482-0123456789abcdef.tmpx", false },
        { ".A.Q482preset.0123456789abcdef.tmp", false },
    };
    // clang-format on

    for (const auto& [name, isTemporary] : currentForms)
        EXPECT_EQ (platform::isTemporaryName (name), isTemporary) << name;
}
