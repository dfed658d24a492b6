/*
 * Feeds malformed, oversized and unusual states to the state reader and to the constructor that
 * loads the default preset. chunkAround frames a text as a host's chunk, which then goes to
 * setStateInformation or parseStateChunk. A refused state must leave the next save byte for byte
 * as before; an accepted one must leave all parameters finite and in range and must save to
 * something that restores the same. Inputs that could exhaust the stack or block run through
 * runOnThread, which limits both stack and time.
 */
#include "TestSupport.h"
#include "common/HostileStateInputs.h"
#include "common/SourceTree.h"
#include "platform/SafeXml.h"
#include "core/ParameterIds.h"

#include <cstdio>
#include <functional>

#include <sys/stat.h>

namespace
{
constexpr juce::uint32 magic = 0x21324356;

// Takes raw bytes and not a string, so the text may hold invalid UTF-8 or zero bytes. The length
// field gives its true size, so a refusal comes from the text and not from the framing.
juce::MemoryBlock chunkAround (const juce::MemoryBlock& text)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    out.writeInt ((int) text.getSize());
    out.write (text.getData(), text.getSize());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Runs work on a thread with the given stack (1 MB is a Windows thread's default) and ends the
// whole run when it does not return: a hang must fail, not stall the suite.
void runOnThread (size_t stackBytes, std::function<void()> work, const char* what)
{
    // Passes the stack size to JUCE's thread and owns the work, which is released only with the
    // runner.
    struct Runner : juce::Thread
    {
        Runner (size_t stack, std::function<void()> w) : juce::Thread ("untrusted reader", stack), work (std::move (w)) {}
        void run() override { work(); }
        std::function<void()> work;
    };

    Runner runner (stackBytes, std::move (work));
    runner.startThread();

    // The limit is 20 seconds. Returning after it would destroy the runner and the caller's locals
    // that work refers to while the thread still uses them, so the process is ended instead.
    if (! runner.waitForThreadToExit (20000))
    {
        std::fprintf (stderr, "reader did not return: %s\n", what);
        std::abort();
    }
}

// Checks both forms of each parameter: getValue is the normalised value and raw the plain one. The
// range ends count as inside. The assertion leaves only this helper, not the test that called it.
void expectEveryParameterFiniteAndInRange (PluginProcessor& processor, const char* what)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        const auto& range = ranged->getNormalisableRange();
        const auto raw = processor.parameters.getRawParameterValue (ranged->paramID)->load();

        EXPECT_TRUE (std::isfinite (ranged->getValue())) << what << " " << ranged->paramID;
        EXPECT_TRUE (std::isfinite (raw) && raw >= range.start && raw <= range.end) << what << " " << ranged->paramID << " " << raw;
    }
}

// Skips the 8 header bytes and leaves out the final zero: a chunk of 109 bytes gives 100 bytes of
// text. The chunk must have at least 9 bytes, which holds for what the processor saves.
juce::String savedText (const juce::MemoryBlock& chunk)
{
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
}

// The children go in as they are, so they must already be escaped, and broken markup can be passed
// on purpose.
juce::String stateWith (const juce::String& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Q482>" + children + "</Q482>";
}
} // namespace

TEST (UntrustedState, HostileTextsChangeNothingAndReturn)
{
    auto cases = testsupport::refusedHostileTexts();
    // On the 1 MB stack used below, a reader that recursed once per level would have about 20
    // bytes for each of 50000 levels, so the depth has to be limited or handled without recursion.
    cases.push_back ({ "nesting 50000 deep", testsupport::bytesOf (testsupport::nestedText (50000)) });

    // One processor serves all cases. Each must leave it as it was, so the one snapshot stays
    // valid throughout.
    auto processor = makeAaxProcessor();
    setParameter (*processor, ParameterIds::focus, 10.0f);
    processor->setStateValue (1, redDotEntryId, extraSection);
    const auto before = chunkOf (*processor);

    for (const auto& c : cases)
    {
        const auto chunk = chunkAround (c.text);
        // clang-format off
        runOnThread (1 << 20, [&] { processor->setStateInformation (chunk.getData(), (int) chunk.getSize()); }, c.what);
        // clang-format on

        EXPECT_EQ (chunkOf (*processor), before) << c.what;
        // The null result shows that the text itself was refused, and not accepted with nothing in
        // it to restore.
        EXPECT_EQ (PluginProcessor::parseStateChunk (chunk.getData(), (int) chunk.getSize()), nullptr) << c.what;
    }
}

TEST (UntrustedState, TheSafeParseKeepsWhatTheToolkitWrites)
{
    auto processor = makeAaxProcessor();
    // The name holds the characters that XML must escape and a letter of two UTF-8 bytes, so the
    // parse has to undo everything the writer does to them.
    processor->setStateValue ("Folder/A & <B> \"C\" \xc3\xa9", presetNameEntryId, extraSection);
    auto xml = processor->parameters.copyState().createXml();
    ASSERT_NE (xml, nullptr);

    // The same tree in its two layouts, over several lines and on one.
    for (const auto& text : { xml->toString(), xml->toString (juce::XmlElement::TextFormat().singleLine()) })
    {
        auto parsed = platform::parseUntrustedXml (text);
        ASSERT_NE (parsed, nullptr) << text;
        // The false makes the order of the attributes count as well.
        EXPECT_TRUE (parsed->isEquivalentTo (xml.get(), false));
    }

    // Comments, CDATA, character references and a closing tag with space are plain XML.
    auto other = platform::parseUntrustedXml (juce::String ("<!-- a --><Q482 a='&#x41;&#66;&amp;'><![CDATA[<x>]]><b></b ></Q482>\n<!-- b -->"));
    ASSERT_NE (other, nullptr);
    // The hexadecimal reference 41 is A, the decimal 66 is B, and the named entity is the
    // ampersand.
    EXPECT_EQ (other->getStringAttribute ("a"), juce::String ("AB&"));
}

// Values the toolkit's parameter state binds or a reader takes as a number: whatever the text, a
// parameter ends finite and in range and no number reader meets undefined behaviour.
TEST (UntrustedState, StoredValuesAreCheckedWhereverTheyAreBound)
{
    struct Case
    {
        const char* what;
        juce::String children;
        float expectedFocus;
    };
    // Not a number gives the default 0, and with two children for one id the later one counts. A
    // huge exponent overflows to infinity, a very negative one underflows to 0, and a zero
    // mantissa stays 0 whatever its exponent.
    const Case cases[] = {
        { "nan in a non-PARAM child", "<X id=\"kv_q482_tilt_sldr\" value=\"nan\"/>", 0.0f },
        { "nan in a second child", "<PARAM id=\"kv_q482_tilt_sldr\" value=\"3\"/><PARAM id=\"kv_q482_tilt_sldr\" value=\"nan\"/>", 0.0f },
        // An infinity, so it clamps to the range end as a stored "inf" does.
        { "long positive exponent", "<PARAM id=\"kv_q482_tilt_sldr\" value=\"2.777777777e777777777777777777777775\"/>", 100.0f },
        { "long negative exponent", "<PARAM id=\"kv_q482_tilt_sldr\" value=\"-5e-99999999999999\"/>", 0.0f },
        { "long exponent of a zero mantissa", "<PARAM id=\"kv_q482_tilt_sldr\" value=\"0.0e+12345678901\"/>", 0.0f },
    };

    for (const auto& c : cases)
    {
        auto processor = makeAaxProcessor();
        // No row expects 10, so each result must come from the restore.
        setParameter (*processor, ParameterIds::focus, 10.0f);
        const auto chunk = chunkAround (testsupport::bytesOf (stateWith (c.children)));
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());

        EXPECT_EQ (processor->parameters.getRawParameterValue (ParameterIds::focus)->load(), c.expectedFocus) << c.what;
        EXPECT_EQ (processor->liveFocus.load(), c.expectedFocus) << c.what;
        expectEveryParameterFiniteAndInRange (*processor, c.what);

        // Nothing non-finite travels on into the next save.
        const auto saved = chunkOf (*processor);
        // The quotes tie the search to attribute values: the second pattern finds both inf and
        // -inf at the end of a value, but not a word that merely contains those letters.
        const auto text = savedText (saved);
        EXPECT_FALSE (text.containsIgnoreCase ("\"nan\"") || text.containsIgnoreCase ("inf\"")) << c.what;
    }

    // Number entries nothing can read are dropped; the preset name is text and stays.
    auto processor = makeAaxProcessor();
    const auto chunk = chunkAround (testsupport::bytesOf (stateWith (
        "<EXTRA id=\"kv_q482_width\" value=\"1e99999999999\"/><EXTRA id=\"kv_q482_height\" value=\"nan\"/>"
        "<EXTRA id=\"kv_q482_reddotstate\" value=\"-2147483648\"/><EXTRA id=\"kv_q482_q3\" value=\"4.5\"/>"
        "<EXTRA id=\"kv_q482_presetname\" value=\"1e99999999999\"/>")));
    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (processor->getStateValue (widthEntryId, extraSection).toString(), invalidTreeText);
    EXPECT_EQ (processor->getStateValue (heightEntryId, extraSection).toString(), invalidTreeText);
    // This one is finite, the lowest 32-bit integer, and is dropped all the same.
    EXPECT_EQ (processor->getStateValue (redDotEntryId, extraSection).toString(), invalidTreeText);
    EXPECT_EQ (processor->getStateValue (randomQEntryPrefix + "3", extraSection).toString(), juce::String ("4.5"));
    EXPECT_EQ (processor->getStateValue (presetNameEntryId, extraSection).toString(), juce::String ("1e99999999999"));
}

TEST (UntrustedState, OversizedStatesChangeNothing)
{
    juce::String manyChildren;

    // Every child is well formed and has its own id, so only their number can be the reason for
    // the refusal.
    for (int i = 0; i < maxStateElements + 10; ++i)
        manyChildren << "<EXTRA id=\"x" << i << "\" value=\"1\"/>";

    // One element whose single attribute fills the block, 64 bytes over the limit before any
    // framing. It is well formed, so only its size can be the reason for the refusal.
    juce::MemoryBlock tooLong (maxStateChunkBytes + 64, false);
    {
        const juce::String head ("<Q482 a=\"");
        // The fill comes first; the opening and the 3 closing bytes are then written over its
        // ends.
        std::memset (tooLong.getData(), 'x', tooLong.getSize());
        std::memcpy (tooLong.getData(), head.toRawUTF8(), (size_t) head.length());
        juce::String tail ("\"/>");
        std::memcpy (static_cast<char*> (tooLong.getData()) + tooLong.getSize() - 3, tail.toRawUTF8(), 3);
    }

    for (const auto& text : { testsupport::bytesOf (stateWith (manyChildren)), tooLong })
    {
        auto processor = makeAaxProcessor();
        setParameter (*processor, ParameterIds::focus, 10.0f);
        const auto before = chunkOf (*processor);
        const auto chunk = chunkAround (text);
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_EQ (chunkOf (*processor), before);
    }
}

// The "Default" preset is read in every non-AAX constructor, a host's scan included.
TEST (UntrustedState, HostileDefaultPresetsNeitherCrashNorHangConstruction)
{
    // This lies in the scratch folders of the test environment, so the deletions below never reach
    // real presets.
    const auto folder = ScratchHomeEnvironment::presetsFolder();
    const auto file = folder.getChildFile ("Default.Q482preset");

    struct Case
    {
        const char* what;
        std::function<void()> make;
    };
    // Opening a named pipe for reading normally blocks until something opens it for writing.
    // Nothing does here, so a constructor that simply opened the file would never return.
    const Case cases[] = {
        { "recursive entity", [&] {
              const auto chunk = chunkAround (testsupport::refusedHostileTexts().front().text);
              file.replaceWithData (chunk.getData(), chunk.getSize()); } },
#if ! JUCE_WINDOWS // a FIFO in the file system is a POSIX matter
        { "named pipe", [&] { ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0); } },
#endif
    };

    for (const auto& c : cases)
    {
        // Removes the folder two levels above the presets, and with it the file of the case
        // before; mkfifo fails when the name already exists.
        folder.getParentDirectory().getParentDirectory().deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
        c.make();

        // Assigned on the other thread but read only after runOnThread has returned, when that
        // thread has ended.
        std::unique_ptr<PluginProcessor> processor;
        // clang-format off
        runOnThread (1 << 20, [&] { processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3); }, c.what);
        // clang-format on
        ASSERT_NE (processor, nullptr) << c.what;
        expectEveryParameterFiniteAndInRange (*processor, c.what);

        // "Set Default Size" writes nothing over a file it cannot read.
        const auto statusBefore = file.getLastModificationTime();
        // clang-format off
        runOnThread (1 << 20, [&] { processor->saveSizeToDefaultPreset (900.0f, 300.0f); }, c.what);
        // clang-format on
        EXPECT_EQ (file.getLastModificationTime(), statusBefore) << c.what;
        processor.reset();
    }

    // Leaves no default preset behind for a later test that constructs a non-AAX processor.
    folder.getParentDirectory().getParentDirectory().deleteRecursively();
}

namespace
{
// Generated states at the reader's limits: many elements, long values, values the writer
// escapes into several times their length.
std::vector<testsupport::HostileText> generatedLargeStates()
{
    using testsupport::bytesOf;
    using testsupport::repeated;
    // 204800 line feeds. Written as a character reference of five bytes each, they grow to about 1
    // MB in a save.
    const auto lineFeeds = repeated ("\n", 200 << 10);

    std::vector<testsupport::HostileText> cases;
    // With the root this makes 4095 elements, all naming the same parameter.
    cases.push_back ({ "4094 copies of one parameter", bytesOf ("<Q482>" + repeated ("<PARAM id=\"kv_q482_tilt_sldr\" value=\"3\"/>", 4094) + "</Q482>") });

    juce::String extras, versions, nested;

    // Each id is different, so no entry can stand in for another.
    for (int i = 0; i < 4000; ++i)
    {
        extras << "<EXTRA id=\"x" << i << "\" value=\"1\"/>";
        versions << "<VERSION id=\"v" << i << "\" value=\"2.0.2\"/>";
    }

    cases.push_back ({ "4000 unknown EXTRA entries", bytesOf ("<Q482>" + extras + "</Q482>") });
    cases.push_back ({ "4000 unknown VERSION entries", bytesOf ("<Q482>" + versions + "</Q482>") });
    // 1300 pairs make 2600 elements inside one entry, none of which carries a value.
    cases.push_back ({ "entries inside entries", bytesOf ("<Q482><EXTRA id=\"kv_q482_width\" value=\"900\">" + repeated ("<a><b/></a>", 1300) + "</EXTRA></Q482>") });
    cases.push_back ({ "line feeds in an unknown entry", bytesOf ("<Q482><EXTRA id=\"x\" value=\"" + lineFeeds + "\"/></Q482>") });
    cases.push_back ({ "line feeds after a parameter's number", bytesOf ("<Q482><PARAM id=\"kv_q482_tilt_sldr\" value=\"3" + lineFeeds + "\"/></Q482>") });
    cases.push_back ({ "tabs in an unknown attribute", bytesOf ("<Q482><PARAM id=\"kv_q482_tilt_sldr\" value=\"3\" note=\"" + repeated ("\t", 250 << 10) + "\"/></Q482>") });
    cases.push_back ({ "text content", bytesOf ("<Q482>" + repeated ("> ", 250 << 10) + "</Q482>") });
    // A thousand entries with one shared id and 1000 line feeds each: a million characters to
    // escape, spread over many short values.
    cases.push_back ({ "many unknown entries of long values",
                       bytesOf ("<Q482>" + repeated ("<EXTRA id=\"y\" value=\"" + repeated ("\n", 1000) + "\"/>", 1000) + "</Q482>") });

    juce::String manyAttributes ("<EXTRA");

    // 62 attributes and the id make 63 on each element. The 200 elements hold 62 * 60 * 200 =
    // 744000 brackets in their values.
    for (int i = 0; i < 62; ++i)
        manyAttributes << " a" << i << "=\"" << repeated (">", 60) << "\"";

    cases.push_back ({ "many attributes on many entries", bytesOf ("<Q482>" + repeated (manyAttributes + " id=\"z\"/>", 200) + "</Q482>") });
    return cases;
}

// The regression inputs of the fuzz targets: a first byte picking the reader, then its input.
std::vector<testsupport::HostileText> fuzzCorpusStates()
{
    std::vector<testsupport::HostileText> cases;
    // toRawUTF8 points into the string, so the names must outlive this function. Being static they
    // do, and growth of the array does not move the characters a string points to.
    static juce::StringArray names;

    // Looks only at the folder itself, not below it. A folder that is not there gives no files,
    // which the caller's count check reports.
    for (const auto& file : testsupport::sourceTreeFile ("tests/fuzz/corpus").findChildFiles (juce::File::findFiles, false))
    {
        juce::MemoryBlock bytes;

        // The low two bits of the first byte pick the reader, and 1 is the state reader: 5 is
        // taken, as 5 & 3 = 1, and 2 is skipped. The size is tested before the byte is read, so an
        // empty file is never indexed.
        if (! file.loadFileAsData (bytes) || bytes.getSize() < 2 || (static_cast<const juce::uint8*> (bytes.getData())[0] & 3) != 1)
            continue;

        names.add (file.getFileName());
        cases.push_back ({ names[names.size() - 1].toRawUTF8(), juce::MemoryBlock (static_cast<const char*> (bytes.getData()) + 1, bytes.getSize() - 1) });
    }

    return cases;
}
} // namespace

// Whatever state the reader accepts, the state the plug-in then saves is accepted again and
// restores to the same state, so a later save never loses the user's settings.
TEST (UntrustedState, EveryAcceptedStateSavesAStateThatRestoresTheSame)
{
    auto cases = testsupport::acceptedHostileTexts();

    for (auto& c : generatedLargeStates())
        cases.push_back (std::move (c));

    const auto corpus = fuzzCorpusStates();
    EXPECT_GT (corpus.size(), 100u) << "the fuzz corpus was not found";
    cases.insert (cases.end(), corpus.begin(), corpus.end());

    int accepted = 0;

    for (const auto& c : cases)
    {
        const auto chunk = chunkAround (c.text);

        // Refused inputs are skipped, as the rule tested here is only about states that the reader
        // takes.
        if (PluginProcessor::parseStateChunk (chunk.getData(), (int) chunk.getSize()) == nullptr)
            continue;

        ++accepted;
        auto processor = makeAaxProcessor();
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        const auto saved = chunkOf (*processor);
        // A refused save would lose the user's settings at the next load, so it fails here. The
        // case then ends, as there is nothing to restore.
        if (PluginProcessor::parseStateChunk (saved.getData(), (int) saved.getSize()) == nullptr)
        {
            ADD_FAILURE() << c.what << ": the saved state of " << saved.getSize() << " bytes is refused";
            continue;
        }

        // A second, fresh instance, so whatever it saves can only have come from the chunk.
        auto restored = makeAaxProcessor();
        restored->setStateInformation (saved.getData(), (int) saved.getSize());
        const auto savedAgain = chunkOf (*restored);
        // Compares the two saves and not the save with the input: a first restore may drop or
        // rewrite things, but a second one must change nothing more.
        EXPECT_TRUE (savedAgain == saved) << c.what << ": " << saved.getSize() << " bytes saved, then " << savedAgain.getSize()
                                          << "\n"
                                          << savedText (saved).substring (0, 400) << "\n"
                                          << savedText (savedAgain).substring (0, 400);
        expectEveryParameterFiniteAndInRange (*restored, c.what);
    }

    // Without this count the test would also pass if the reader refused everything.
    EXPECT_GT (accepted, 50) << "too few inputs were accepted to say much";
}

// A restored state keeps what the plug-in reads, as it reads it, and unknown entries of its own
// sections; what it never reads is not saved again.
TEST (UntrustedState, ARestoredStateKeepsWhatThePluginReads)
{
    auto processor = makeAaxProcessor();
    const auto chunk = chunkAround (testsupport::bytesOf (stateWith (
        "<PARAM id=\"kv_q482_tilt_sldr\" value=\"3\"/><PARAM id=\"kv_q482_tilt_sldr\" value=\"7\" note=\"n\"/>"
        "<EXTRA id=\"kv_q482_presetname\" value=\"Folder/A\"/><EXTRA id=\"KV_Q482_PRESETNAME\" value=\"B\"/>"
        "<EXTRA id=\"kv_q482_future\" value=\"x\"><inner/></EXTRA><EXTRA/><VERSION id=\"ver\" value=\"2.0.2\"/>"
        "<OTHER id=\"kv_q482_width\" value=\"5\"/><a><b/></a>")));
    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());

    // Of two children for one parameter the later wins, here 7 over 3.
    EXPECT_EQ (processor->parameters.getRawParameterValue (ParameterIds::focus)->load(), 7.0f);
    // For entries it is the first that wins: the second id differs only in case, so it names the
    // same entry and its value B is dropped.
    EXPECT_EQ (processor->getStateValue (presetNameEntryId, extraSection).toString(), juce::String ("Folder/A"));
    // An unknown id in a section the plug-in knows is kept, though without the element inside it.
    EXPECT_EQ (processor->getStateValue ("kv_q482_future", extraSection).toString(), juce::String ("x"));
    EXPECT_EQ (processor->getStateValue (versionEntryName, versionSection).toString(), juce::String ("2.0.2"));

    const auto text = savedText (chunkOf (*processor));
    EXPECT_TRUE (text.contains ("<EXTRA/>")) << text; // what "Set Default Size" adds

    // In order: the overruled parameter value, an unknown attribute, the second preset name, an
    // element inside an entry, an unknown section and an unknown element.
    for (const auto* dropped : { "value=\"3\"", "note", "\"B\"", "inner", "OTHER", "<a>" })
        EXPECT_FALSE (text.contains (dropped)) << dropped << " in " << text;
}
