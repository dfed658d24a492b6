#include "TestSupport.h"
#include "common/InvalidNames.h"
#include "common/Wine.h"
#include "platform/SpecialFolders.h"
#include "core/ParameterIds.h"
#include "common/FullDisk.h"
#include "platform/SafeFileWrite.h"

#include <atomic>
#include <thread>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace
{
class PresetFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = ScratchHomeEnvironment::presetsFolder();
        folder.getParentDirectory().getParentDirectory().deleteRecursively();
    }

    void TearDown() override
    {
#if ! JUCE_WINDOWS
        testsupport::removeRawTree (folder.getParentDirectory().getParentDirectory());
#endif
        folder.getParentDirectory().getParentDirectory().deleteRecursively();
    }

    static juce::MemoryBlock chunkOf (PluginProcessor& processor)
    {
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        return chunk;
    }

    static juce::String textOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes.getSize() > 9 ? juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()) + 8, (int) bytes.getSize() - 9)
                                   : juce::String();
    }

    juce::File folder;
};
} // namespace

TEST_F (PresetFolderTest, FolderIsUnderTheDocumentsFolder)
{
    EXPECT_EQ (PresetFolder().presetsFolder, folder);
#if JUCE_WINDOWS
    EXPECT_TRUE (folder.isAChildOf (platform::getCommonDocumentsFolder()));
#else
    EXPECT_TRUE (folder.isAChildOf (juce::File ("~")));
#endif
}

TEST_F (PresetFolderTest, AaxConstructionTouchesNoFile)
{
    auto processor = makeAaxProcessor();

    EXPECT_FALSE (folder.getParentDirectory().getParentDirectory().exists());
    EXPECT_FALSE (stateHasExtraEntries (processor->parameters));
    EXPECT_EQ (processor->presetFolder.parameterState, nullptr);
    EXPECT_EQ (processor->liveFocus.load(), 0.0f);
}

TEST_F (PresetFolderTest, OtherWrappersWriteAndLoadTheDefaultPreset)
{
    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    const auto file = folder.getChildFile ("Default.Q482preset");

    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (processor->presetFolder.parameterState, &processor->parameters);
    EXPECT_EQ (processor->getStateValue (presetNameEntryId, extraSection).toString(), juce::String ("Default"));
    EXPECT_EQ (processor->getStateValue (widthEntryId, extraSection).toString(), juce::String ("1167.0"));
    EXPECT_EQ (processor->getStateValue (heightEntryId, extraSection).toString(), juce::String ("332.5"));

    // The state was reloaded from the file: the file holds exactly the current state.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    EXPECT_EQ (bytes, chunkOf (*processor));

    const auto text = textOf (file);
    EXPECT_TRUE (text.contains ("<EXTRA id=\"kv_q482_presetname\" value=\"Default\"/>"));
    EXPECT_TRUE (text.contains ("<EXTRA id=\"kv_q482_width\" value=\"1167.0\"/>"));
    EXPECT_TRUE (text.contains ("<EXTRA id=\"kv_q482_height\" value=\"332.5\"/>"));
}

TEST_F (PresetFolderTest, ExistingDefaultInAnyCaseIsLoadedNotRewritten)
{
    auto writer = makeAaxProcessor();
    setParameter (*writer, ParameterIds::focus, 77.0f);
    const auto chunk = chunkOf (*writer);

    folder.createDirectory();
    const auto file = folder.getChildFile ("default.q482preset");
    ASSERT_TRUE (file.replaceWithData (chunk.getData(), chunk.getSize()));

    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_Standalone);

    EXPECT_EQ (processor->liveFocus.load(), 77.0f);
    EXPECT_FALSE (stateHasExtraEntries (processor->parameters));
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), 1);
}

TEST_F (PresetFolderTest, DefaultOnlyInASubfolderDoesNotCount)
{
    folder.getChildFile ("Sub").createDirectory();
    auto writer = makeAaxProcessor();
    const auto chunk = chunkOf (*writer);
    folder.getChildFile ("Sub/Default.Q482preset").replaceWithData (chunk.getData(), chunk.getSize());

    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_LV2);
    EXPECT_TRUE (folder.getChildFile ("Default.Q482preset").existsAsFile());
}

// A failed write leaves no empty or partial "Default" behind; the entries stay in the state.
TEST_F (PresetFolderTest, FailedDefaultWriteLeavesNoFileBehind)
{
    if (testsupport::runsUnderWine())
        GTEST_SKIP() << "Wine's ReplaceFileW moves a blocking folder aside instead of failing";

    // The target cannot take a file: a folder that is not empty already holds its name.
    const auto blocker = folder.getChildFile ("Default.Q482preset/keep.txt");
    blocker.getParentDirectory().createDirectory();
    ASSERT_TRUE (blocker.replaceWithText ("keep"));

    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);

    EXPECT_TRUE (blocker.getParentDirectory().isDirectory());
    const auto left = folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, true);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true).size(), 1);
    EXPECT_EQ (left.size(), 1);
    EXPECT_TRUE (stateHasExtraEntries (processor->parameters));

    // The folder itself cannot be made.
    folder.deleteRecursively();
    ASSERT_TRUE (folder.replaceWithText ("in the way"));

    auto second = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    EXPECT_TRUE (folder.existsAsFile());
    EXPECT_EQ (folder.getParentDirectory().findChildFiles (juce::File::findFiles, true).size(), 1);
}

TEST_F (PresetFolderTest, FindPresetFilesDeletesDotFilesOnly)
{
    for (const char* name : { "A.Q482preset", "Sub/B.q482preset", "._Default.Q482preset", "Sub/Deep/._X.Q482preset",
                              "notes.txt", ".hidden.txt" })
    {
        folder.getChildFile (name).getParentDirectory().createDirectory();
        folder.getChildFile (name).replaceWithText ("x");
    }

    const auto found = PresetFolder().findPresetFiles ({});

    juce::StringArray names;
    for (const auto& f : found)
        names.add (f.getRelativePathFrom (folder));
    names.sort (true);

    EXPECT_EQ (names.joinIntoString ("|"), "A.Q482preset|Sub" + juce::File::getSeparatorString() + "B.q482preset");
    EXPECT_FALSE (folder.getChildFile ("._Default.Q482preset").exists());
    EXPECT_FALSE (folder.getChildFile ("Sub/Deep/._X.Q482preset").exists());
    EXPECT_TRUE (folder.getChildFile ("notes.txt").exists());
    EXPECT_TRUE (folder.getChildFile (".hidden.txt").exists());
}

// Hidden presets are the user's; only the temporary files an interrupted replacement leaves
// (the toolkit's form and the program's own) and "._" companions that hold no preset go.
TEST_F (PresetFolderTest, FindPresetFilesDeletesOnlyLeftoversOfInterruptedWrites)
{
    auto writer = makeAaxProcessor();
    const auto chunk = chunkOf (*writer);

    struct Case
    {
        const char* name;
        bool holdsPreset;
        bool kept;
    };

    // clang-format off
    const Case cases[] {
        { ".hidden.Q482preset",                           true,  true  },
        { "Pack/.x.Q482preset",                           false, true  },
        { "Pack/.Lead_temp.Q482preset",                   true,  true  },
        { "._Kept.Q482preset",                            true,  true  },
        { "._Default.Q482preset",                         false, false },
        { ".Lead_temp3fa9c2d1.Q482preset",                false, false },
        { "Pack/.Default_tempbeef2.q482preset",           false, false },
        { ".Lead.Q482preset.0123456789abcdef.tmp",        false, false },
        { "Pack/.Default.Q482preset.fedcba9876543210.tmp", false, false },
        { ".q482-0123456789abcdef.tmp",                   false, false },
        { "Pack/.q482-fedcba9876543210.tmp",              false, false },
        { ".q482-0123456789abcde.tmp",                    false, true  },
        { "q482-0123456789abcdef.tmp",                    false, true  },
    };
    // clang-format on

    // Old enough that no write can still be running.
    const auto longAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);

    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile (c.name);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (c.holdsPreset ? file.replaceWithData (chunk.getData(), chunk.getSize()) : file.replaceWithText ("x"));
        ASSERT_TRUE (file.setLastModificationTime (longAgo));
    }

    PresetFolder().findPresetFiles ({});

    for (const auto& c : cases)
        EXPECT_EQ (folder.getChildFile (c.name).exists(), c.kept) << c.name;
}

// A temporary file may belong to a save another instance is running: one written lately, or one
// its writer still holds, stays; only old ones nobody holds are leftovers.
TEST_F (PresetFolderTest, FindPresetFilesLeavesTemporaryFilesThatMayStillBeInUse)
{
    const auto longAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);

    struct Case
    {
        const char* name;
        bool old;
        bool kept;
    };

    // clang-format off
    const Case cases[] {
        { ".q482-0123456789abcdef.tmp",             false, true  },
        { ".Lead.Q482preset.0123456789abcdef.tmp",  false, true  },
        { ".Lead_temp3fa9c2d1.Q482preset",          false, true  },
        { ".q482-fedcba9876543210.tmp",             true,  false },
        { ".Bass.Q482preset.fedcba9876543210.tmp",  true,  false },
        { ".Bass_temp3fa9c2d1.Q482preset",          true,  false },
    };
    // clang-format on

    ASSERT_TRUE (folder.createDirectory().wasOk());

    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile (c.name);
        ASSERT_TRUE (file.replaceWithText ("x"));
        ASSERT_TRUE (file.setLastModificationTime (c.old ? longAgo : juce::Time::getCurrentTime()));
    }

#if ! JUCE_WINDOWS
    // A writer that stalled for long keeps its lock on the file it writes.
    const auto held = folder.getChildFile (".q482-00000000000000ff.tmp");
    ASSERT_TRUE (held.replaceWithText ("x"));
    ASSERT_TRUE (held.setLastModificationTime (longAgo));
    const int heldFd = ::open (held.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE (heldFd, 0);
    ASSERT_EQ (::flock (heldFd, LOCK_EX), 0);
#endif

    PresetFolder().findPresetFiles ({});

    for (const auto& c : cases)
        EXPECT_EQ (folder.getChildFile (c.name).exists(), c.kept) << c.name;

#if ! JUCE_WINDOWS
    EXPECT_TRUE (held.exists()) << "held by its writer";
    ::close (heldFd);
    PresetFolder().findPresetFiles ({});
    EXPECT_FALSE (held.exists()) << "released and old";
#endif
}

// Saves of every kind, run while another instance's "Set Default Size" scans the folder again
// and again, all succeed and leave nothing behind; also when their temporary files look old
// once written (a writer stalled for long, a clock put forward): the writer's hold keeps them.
TEST_F (PresetFolderTest, SavesRunningBesideTheCleanUpAllSucceed)
{
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto existing = folder.getChildFile ("Lead.Q482preset");
    ASSERT_TRUE (existing.replaceWithText ("old"));

    constexpr int saves = 300;
    std::atomic<int> failedOverwrites { 0 }, failedNewFiles { 0 };
    std::atomic<bool> done { false };

    std::thread writer ([&] {
        const juce::String text ("preset content");

        for (int i = 0; i < saves; ++i)
        {
            if (! platform::replaceFileContent (existing, text.toRawUTF8(), text.getNumBytesAsUTF8()))
                ++failedOverwrites;

            if (! platform::writeNewFileContent (folder.getChildFile ("New " + juce::String (i) + ".Q482preset"),
                                                 text.toRawUTF8(), text.getNumBytesAsUTF8()))
                ++failedNewFiles;
        }

        done = true;
    });

    const auto longAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);

    while (! done)
    {
#if ! JUCE_WINDOWS
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, ".q482-*.tmp"))
            if (file.getSize() > 0)
                file.setLastModificationTime (longAgo);
#endif

        PresetFolder().findPresetFiles ({});
    }

    writer.join();

    EXPECT_EQ (failedOverwrites.load(), 0);
    EXPECT_EQ (failedNewFiles.load(), 0);
    EXPECT_EQ (existing.loadFileAsString(), "preset content");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*"), saves + 1) << "no temporary file is left";
}

#if ! JUCE_WINDOWS // Wine cannot make symbolic links
TEST_F (PresetFolderTest, FindPresetFilesDoesNotFollowLinksOutOfTheFolder)
{
    const auto outside = folder.getParentDirectory().getChildFile ("Outside");
    outside.createDirectory();
    outside.getChildFile ("._Keep.Q482preset").replaceWithText ("x");
    folder.createDirectory();
    ASSERT_TRUE (outside.createSymbolicLink (folder.getChildFile ("Link"), true));

    PresetFolder().findPresetFiles ({});

    EXPECT_TRUE (outside.getChildFile ("._Keep.Q482preset").exists());
}
#endif

#if ! JUCE_WINDOWS // names on Windows are UTF-16 and always well-formed
// Names that are no UTF-8 are passed over: the processor is created, the Default preset
// written and loaded, the scan and the size rewrite list the other files, and nothing is lost.
TEST_F (PresetFolderTest, NamesThatAreNoUtf8AreSkipped)
{
    const auto sub = folder.getChildFile ("Sub");
    ASSERT_TRUE (sub.createDirectory().wasOk());
    folder.getChildFile ("Kept.Q482preset").replaceWithText ("x");

    for (const auto& name : testsupport::invalidNames())
    {
        SCOPED_TRACE (name.what);
        ASSERT_TRUE (testsupport::addRawFile (folder, name.bytes + ".Q482preset"));
        ASSERT_TRUE (testsupport::addRawFile (folder, "._" + name.bytes + ".Q482preset"));
        ASSERT_TRUE (testsupport::addRawFolder (folder, name.bytes));
        ASSERT_TRUE (testsupport::addRawFile (sub, name.bytes + ".Q482preset"));
    }

    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    EXPECT_TRUE (folder.getChildFile ("Default.Q482preset").existsAsFile());
    EXPECT_EQ (processor->getStateValue (presetNameEntryId, extraSection).toString(), defaultPresetName);

    processor->saveSizeToDefaultPreset (1400.0f, 398.5f);

    juce::StringArray names;
    for (const auto& f : PresetFolder().findPresetFiles ({}))
        names.add (f.getRelativePathFrom (folder));
    names.sort (true);

    EXPECT_EQ (names.joinIntoString ("|"), "Default.Q482preset|Kept.Q482preset");

    for (const auto& name : testsupport::invalidNames())
    {
        SCOPED_TRACE (name.what);
        EXPECT_TRUE (testsupport::rawExists (folder, name.bytes + ".Q482preset"));
        EXPECT_TRUE (testsupport::rawExists (folder, "._" + name.bytes + ".Q482preset"));
        EXPECT_TRUE (testsupport::rawExists (sub, name.bytes + ".Q482preset"));
    }
}
#endif

// Only the Default preset of the presets folder itself takes the size: a preset named Default in
// a sub-folder (a pack's own) keeps its content.
TEST_F (PresetFolderTest, SaveSizeRewritesTheDefaultAndKeepsTheRest)
{
    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);

    const auto top = folder.getChildFile ("Default.Q482preset");
    const auto sub = folder.getChildFile ("Pack/DEFAULT.Q482preset");
    sub.getParentDirectory().createDirectory();
    setParameter (*processor, ParameterIds::focus, 50.0f);
    const auto packChunk = chunkOf (*processor);
    ASSERT_TRUE (sub.replaceWithData (packChunk.getData(), packChunk.getSize()));
    setParameter (*processor, ParameterIds::focus, 12.0f);

    const auto stateBefore = chunkOf (*processor);
    EXPECT_TRUE (processor->saveSizeToDefaultPreset (1400.0f, 398.5f));

    EXPECT_EQ (chunkOf (*processor), stateBefore);

    juce::MemoryBlock topBytes, subBytes;
    ASSERT_TRUE (top.loadFileAsData (topBytes));
    ASSERT_TRUE (sub.loadFileAsData (subBytes));
    EXPECT_EQ (subBytes, packChunk);

    const auto* bytes = static_cast<const char*> (topBytes.getData());
    EXPECT_EQ (juce::String::fromUTF8 (bytes, 4), juce::String ("VC2!"));
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), topBytes.getSize() - 9);
    EXPECT_EQ (bytes[topBytes.getSize() - 1], 0);

    const auto text = textOf (top);
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_TRUE (text.contains ("value=\"1400.0\""));
    EXPECT_TRUE (text.contains ("value=\"398.5\""));
    EXPECT_FALSE (text.contains ("1167"));

    // The rewritten preset loads and carries the new size and the other entries.
    auto reader = makeAaxProcessor();
    reader->setStateInformation (topBytes.getData(), (int) topBytes.getSize());
    EXPECT_EQ (reader->getStateValue (widthEntryId, extraSection).toString(), juce::String ("1400.0"));
    EXPECT_EQ (reader->getStateValue (presetNameEntryId, extraSection).toString(), juce::String ("Default"));
    EXPECT_NE (reader->liveFocus.load(), 50.0f) << "the pack's Default must not become the root's";
}

TEST_F (PresetFolderTest, SaveSizeCreatesMissingEntriesAndIgnoresBadFiles)
{
    auto writer = makeAaxProcessor();
    const auto chunk = chunkOf (*writer); // no EXTRA entries at all
    folder.createDirectory();
    const auto file = folder.getChildFile ("Default.Q482preset");
    ASSERT_TRUE (file.replaceWithData (chunk.getData(), chunk.getSize()));

    writer->saveSizeToDefaultPreset (1200.0f, 340.0f);
    auto reader = makeAaxProcessor();
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    reader->setStateInformation (bytes.getData(), (int) bytes.getSize());
    EXPECT_EQ (reader->getStateValue (widthEntryId, extraSection).toString(), juce::String ("1200.0"));
    EXPECT_EQ (reader->getStateValue (heightEntryId, extraSection).toString(), juce::String ("340.0"));

    ASSERT_TRUE (file.replaceWithText ("not a chunk"));
    writer->saveSizeToDefaultPreset (1300.0f, 340.0f);
    EXPECT_EQ (file.loadFileAsString(), juce::String ("not a chunk"));
}

// A full disk (here: files that cannot grow past 64 bytes) never leaves an empty or partial
// Default behind, and a later instance writes the Default once there is room; an empty
// Default left by an earlier full disk counts as missing.
TEST_F (PresetFolderTest, DefaultWrittenOnAFullDiskIsWrittenByALaterInstance)
{
    const auto file = folder.getChildFile ("Default.Q482preset");

    {
        testsupport::FullDisk fullDisk (64);

        if (! fullDisk.isActive())
            GTEST_SKIP() << "file sizes cannot be limited here";

        auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    }

    EXPECT_FALSE (file.exists()) << file.getSize() << " bytes";
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true, "*").size(), 0);

    auto later = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    EXPECT_GT (file.getSize(), 64);

    ASSERT_TRUE (file.deleteFile() && file.create().wasOk());
    ASSERT_EQ (file.getSize(), 0);
    auto third = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    EXPECT_GT (file.getSize(), 64);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true, "*").size(), 1);
}

// Set Default Size on a full disk keeps the Default as it was.
TEST_F (PresetFolderTest, SaveSizeOnAFullDiskKeepsTheDefault)
{
    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    const auto file = folder.getChildFile ("Default.Q482preset");
    juce::MemoryBlock before;
    ASSERT_TRUE (file.loadFileAsData (before));

    {
        testsupport::FullDisk fullDisk (64);

        if (! fullDisk.isActive())
            GTEST_SKIP() << "file sizes cannot be limited here";

        EXPECT_FALSE (processor->saveSizeToDefaultPreset (1400.0f, 398.5f));
    }

    juce::MemoryBlock after;
    ASSERT_TRUE (file.loadFileAsData (after));
    EXPECT_EQ (after, before);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true, "*").size(), 1);
}

// Without a documents folder the presets folder is the empty File. Paths composed against it
// would start at the file-system root (or a drive root), so nothing may be written, loaded or
// added to the state, here or anywhere else.
TEST_F (PresetFolderTest, EmptyPresetsFolderWritesAndLoadsNothing)
{
    auto processor = makeAaxProcessor();
    const auto before = chunkOf (*processor);
#if JUCE_WINDOWS
    const auto root = juce::File::getCurrentWorkingDirectory().getFullPathName().substring (0, 3);
#else
    const juce::String root ("/");
#endif
    const auto rootFolder = juce::File (root).getChildFile (makerFolderName);
    const bool rootFolderExisted = rootFolder.exists();

    PresetFolder empty;
    empty.presetsFolder = juce::File();
    empty.parameterState = &processor->parameters;

    empty.scanPresetFolder (*processor);
    EXPECT_TRUE (empty.writeDefaultPreset ({}).isEmpty());
    EXPECT_TRUE (empty.findPresetFiles ({}).isEmpty());

    EXPECT_FALSE (stateHasExtraEntries (processor->parameters));
    EXPECT_EQ (chunkOf (*processor), before);
    EXPECT_FALSE (folder.getParentDirectory().getParentDirectory().exists());
    EXPECT_EQ (rootFolder.exists(), rootFolderExisted);
}

// An LV2 host lists the one program as the preset "Default" and restores it as program 0;
// choosing it there loads the "Default" preset file. The other formats keep program changes
// without effect.
TEST_F (PresetFolderTest, ChoosingTheProgramLoadsTheDefaultPresetUnderLv2Only)
{
    auto writer = makeAaxProcessor();
    setParameter (*writer, ParameterIds::focus, 77.0f);
    const auto chunk = chunkOf (*writer);
    folder.createDirectory();
    ASSERT_TRUE (folder.getChildFile ("Default.Q482preset").replaceWithData (chunk.getData(), chunk.getSize()));

    using P = juce::AudioProcessor;
    const std::pair<P::WrapperType, float> cases[] { { P::wrapperType_LV2, 77.0f },
                                                     { P::wrapperType_VST3, 10.0f },
                                                     { P::wrapperType_Standalone, 10.0f } };

    for (const auto& [type, expectedFocus] : cases)
    {
        auto processor = makeProcessor (type);
        ASSERT_EQ (processor->liveFocus.load(), 77.0f) << P::getWrapperTypeDescription (type);
        setParameter (*processor, ParameterIds::focus, 10.0f);

        processor->setCurrentProgram (0);

        EXPECT_EQ (processor->liveFocus.load(), expectedFocus) << P::getWrapperTypeDescription (type);
        EXPECT_EQ (processor->getCurrentProgram(), 0);
    }
}
