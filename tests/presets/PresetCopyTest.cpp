/*
 * Runs PresetFileOps::copyPresetFile against real files in a temporary folder that is made before
 * each test and deleted after it. One test expects identical bytes for a mixed file and for one
 * exactly at the size limit. The other expects a refusal for sources that are too large, not
 * regular files or missing, and for a target that already exists, and then counts the folder's
 * entries to show that nothing was left behind.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "presets/PresetFileOps.h"

#include "common/TemporaryHome.h"

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
class PresetCopy : public ::testing::Test
{
protected:
    void SetUp() override { dir = testsupport::makeUniqueTemporaryFolder ("q482-preset-copy-"); }
    void TearDown() override { dir.deleteRecursively(); }

    // Makes a file of the given length without filling it. size must be at least 1, because the
    // Windows branch writes a single byte at offset size - 1.
    juce::File sized (const juce::String& name, juce::int64 size) const
    {
        const auto f = dir.getChildFile (name);
        EXPECT_TRUE (f.create().wasOk());
#if ! JUCE_WINDOWS
        EXPECT_EQ (::truncate (f.getFullPathName().toRawUTF8(), (off_t) size), 0); // sparse: costs no disk
#else
        juce::FileOutputStream out (f);
        EXPECT_TRUE (out.setPosition (size - 1) && out.writeByte (0));
#endif
        return f;
    }

    juce::File dir;
};
} // namespace

TEST_F (PresetCopy, CopiesAPresetByteForByte)
{
    juce::MemoryBlock bytes;
    for (int i = 0; i < 70000; ++i) // more than one read chunk, every byte value
        bytes.append (&i, 1);

    const auto source = dir.getChildFile ("p.Q482preset");
    ASSERT_TRUE (source.replaceWithData (bytes.getData(), bytes.getSize()));
    // Exactly the limit must still copy; the next test refuses the same size plus one byte.
    const auto atLimit = sized ("limit.Q482preset", (juce::int64) maxStateChunkBytes);

    for (const auto& from : { source, atLimit })
    {
        const auto target = dir.getChildFile ("copy of " + from.getFileName());
        ASSERT_TRUE (PresetFileOps::copyPresetFile (from, target));

        juce::MemoryBlock original, copied;
        ASSERT_TRUE (from.loadFileAsData (original));
        ASSERT_TRUE (target.loadFileAsData (copied));
        EXPECT_EQ (copied, original);
    }
}

TEST_F (PresetCopy, RefusesWhatLoadingRefusesAndWritesNothing)
{
    const auto existing = dir.getChildFile ("existing.Q482preset");
    existing.replaceWithText ("kept");
    const auto preset = dir.getChildFile ("p.Q482preset");
    preset.replaceWithText ("preset");
    dir.getChildFile ("folder.Q482preset").createDirectory();

    std::vector<std::pair<const char*, juce::File>> sources {
        { "one byte too large", sized ("big.Q482preset", (juce::int64) maxStateChunkBytes + 1) },
        { "folder", dir.getChildFile ("folder.Q482preset") },
        { "missing", dir.getChildFile ("missing.Q482preset") },
    };

#if ! JUCE_WINDOWS
    // The cast comes before the shift, since 64 << 30 does not fit a 32-bit int.
    sources.push_back ({ "64 GB", sized ("huge.Q482preset", (juce::int64) 64 << 30) });
    const auto pipe = dir.getChildFile ("pipe.Q482preset");
    // Opening a pipe for reading waits for a writer, so a copy that opened it before checking its
    // type would hang here.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0644), 0);
    ASSERT_TRUE (pipe.createSymbolicLink (dir.getChildFile ("pipelink.Q482preset"), false));
    ASSERT_TRUE (dir.getChildFile ("huge.Q482preset").createSymbolicLink (dir.getChildFile ("hugelink.Q482preset"), false));
    sources.push_back ({ "named pipe", pipe });
    sources.push_back ({ "link to a named pipe", dir.getChildFile ("pipelink.Q482preset") });
    sources.push_back ({ "link to a 64 GB file", dir.getChildFile ("hugelink.Q482preset") });
#endif

    for (const auto& [what, source] : sources)
    {
        SCOPED_TRACE (what);
        const auto target = dir.getChildFile ("target.Q482preset");
        EXPECT_FALSE (PresetFileOps::copyPresetFile (source, target));
        EXPECT_FALSE (target.exists());
    }

    // The source is a good one, so only the existing target can cause the refusal.
    EXPECT_FALSE (PresetFileOps::copyPresetFile (preset, existing));
    EXPECT_EQ (existing.loadFileAsString(), "kept");

    // Nothing else appeared beside them, hidden temporary files included: the sources but the
    // missing one, the existing target and the preset.
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), (int) sources.size() - 1 + 2);
}
