/*
 * Pins the byte layout of the saved state and what restoring does with good, damaged and odd
 * chunks. Chunks come from chunkOf or are built by makeChunk, go into setStateInformation, and are
 * judged by the parameter values, the live fields and a second save. Extra entries, which are kept
 * beside the parameters, are tested through setStateValue and getStateValue, the last time with
 * one thread saving while another writes. The processors are AAX ones, which read no default
 * preset, so each starts from its construction defaults.
 */
#include "TestSupport.h"
#include "core/ParameterIds.h"

namespace
{
// Writes the magic, the length, the text and an optional zero byte; writeInt is little-endian. The
// text "hello" gives 4 + 4 + 5 + 1 = 14 bytes with a length field of 5. lengthAdjust changes only
// that field, never the text written, so the two can be made to disagree.
juce::MemoryBlock makeChunk (juce::uint32 magic, const juce::String& xml, int lengthAdjust = 0, bool terminate = true)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    out.writeInt ((int) xml.getNumBytesAsUTF8() + lengthAdjust);
    out.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    if (terminate)
        out.writeByte (0);
    return out.getMemoryBlock();
}

// Written little-endian this is the bytes 56 43 32 21, the "VC2!" that the layout test expects.
constexpr juce::uint32 magic = 0x21324356;

// The value goes in unescaped, so it must already be valid attribute text. The id is the one
// focusOf reads back.
juce::String stateXmlWithFocus (const juce::String& tag, const juce::String& value)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + tag + "><PARAM id=\"kv_q482_tilt_sldr\" value=\""
           + value + "\"/></" + tag + ">";
}

// Returns the plain value, such as -20, not the normalised one.
float focusOf (PluginProcessor& processor)
{
    return processor.parameters.getRawParameterValue (ParameterIds::focus)->load();
}
} // namespace

TEST (StateChunk, LayoutOfAFreshInstance)
{
    auto processor = makeAaxProcessor();
    const auto chunk = chunkOf (*processor);
    const auto* bytes = static_cast<const char*> (chunk.getData());

    // An assertion, because the reads below need the 8 header bytes and the last byte to exist;
    // more than 9 bytes also means that there is some text.
    ASSERT_GT (chunk.getSize(), 9u);
    EXPECT_EQ (juce::String::fromUTF8 (bytes, 4), juce::String ("VC2!"));
    // The 9 bytes outside the text are 4 of magic, 4 of length and the final zero, which the
    // length field does not count.
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), chunk.getSize() - 9);
    EXPECT_EQ (bytes[chunk.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (bytes + 8, (int) chunk.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Q482")) << text.substring (0, 60);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
}

TEST (StateChunk, RoundTripRestoresParametersAndEntries)
{
    auto source = makeAaxProcessor();
    setParameter (*source, ParameterIds::focus, 42.0f);
    setParameter (*source, ParameterIds::bandGain700, 0.3f);
    setParameter (*source, ParameterIds::oversampling, 1.0f);
    source->setStateValue ("My/Preset", presetNameEntryId, extraSection);
    const auto chunk = chunkOf (*source);

    auto target = makeAaxProcessor();
    target->setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (focusOf (*target), 42.0f);
    EXPECT_EQ (target->liveFocus.load(), 42.0f);
    // 0.3 has no exact binary form and passes through text, so it gets a tolerance; 42 and 1 are
    // compared exactly.
    EXPECT_NEAR (target->liveBandGains[5].load(), 0.3f, 1.0e-6f);
    EXPECT_EQ (target->liveOversampling.load(), 1.0f);
    EXPECT_EQ (target->getStateValue (presetNameEntryId, extraSection).toString(), juce::String ("My/Preset"));
    // Saving the restored instance gives the same bytes, so the restore lost nothing that a save
    // writes.
    EXPECT_EQ (chunkOf (*target), chunk);
}

TEST (StateChunk, AcceptsARootTagInAnotherCase)
{
    auto processor = makeAaxProcessor();
    const auto chunk = makeChunk (magic, stateXmlWithFocus ("q482", "-20"));
    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_EQ (focusOf (*processor), -20.0f);
}

// One reader, lenient about framing: any chunk of more than 8 bytes with the magic restores from
// at most min(length field, size - 8) bytes of text; anything else changes nothing.
TEST (StateChunk, FramingTable)
{
    const auto good = stateXmlWithFocus ("Q482", "-20");

    // clang-format off
    auto withTail = [] (juce::MemoryBlock bytes, const void* tail, size_t n)
    {
        // clang-format on
        bytes.append (tail, n);
        // The block was taken by value, so the caller's chunk is left as it was and a changed copy
        // goes back.
        return bytes;
    };

    // clang-format off
    auto withLength = [] (juce::MemoryBlock bytes, juce::uint32 length)
    {
        // clang-format on
        auto* field = static_cast<char*> (bytes.getData()) + 4;
        // Splits the length into little-endian bytes by hand, whatever the byte order of the
        // machine: 100 becomes 64 00 00 00 in hex.
        const char le[4] = { (char) (length & 0xff), (char) ((length >> 8) & 0xff), (char) ((length >> 16) & 0xff), (char) (length >> 24) };
        std::memcpy (field, le, 4);
        return bytes;
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        bool restores;
    };
    std::vector<Case> cases;
    const char zeros[16] = {};
    cases.push_back ({ "as written", makeChunk (magic, good), true });
    cases.push_back ({ "trailing line end", withTail (makeChunk (magic, good), "\n", 1), true });
    cases.push_back ({ "host padding", withTail (makeChunk (magic, good), zeros, sizeof (zeros)), true });
    cases.push_back ({ "no final zero", makeChunk (magic, good, 0, false), true });
    // The field now counts the final zero too, and that byte at the end of the text must not stop
    // the parse.
    cases.push_back ({ "length one too long", makeChunk (magic, good, 1), true });
    // As a signed 32-bit number this length is -1. It must be taken as a very large one, which the
    // real size then limits.
    cases.push_back ({ "length far too long", withLength (makeChunk (magic, good), 0xffffffffu), true });
    cases.push_back ({ "multi-line text", makeChunk (magic, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Q482>\r\n  "
                                                            // clang-format off
                                                          "<PARAM id=\"kv_q482_tilt_sldr\" value=\"-20\"/>\r\n</Q482>\r\n"), true });
    // clang-format on
    cases.push_back ({ "wrong magic", makeChunk (0x21324357, good), false });
    // One byte less cuts off the closing bracket of the root element, so the text no longer
    // parses.
    cases.push_back ({ "length too short", makeChunk (magic, good, -1), false });
    cases.push_back ({ "xml does not parse", makeChunk (magic, "<?xml version=\"1.0\"?> <Q482><PARAM id="), false });
    cases.push_back ({ "not xml at all", makeChunk (magic, "hello"), false });
    cases.push_back ({ "another root tag", makeChunk (magic, stateXmlWithFocus ("Q483", "-20")), false });
    // Nine bytes with the right magic pass the framing, but there is no text to parse.
    cases.push_back ({ "empty text", makeChunk (magic, ""), false });
    cases.push_back ({ "zero length field", withLength (makeChunk (magic, good), 0), false });
    // Eight zero bytes fail twice: the size is not above 8 and the magic does not match.
    cases.push_back ({ "header only", juce::MemoryBlock (8, true), false });
    // The chunk has 9 bytes, so min(100, 9 - 8) leaves one byte of text, and that is the final
    // zero.
    cases.push_back ({ "magic and length only", withLength (makeChunk (magic, ""), 100), false });
    cases.push_back ({ "nothing", juce::MemoryBlock(), false });

    for (auto& c : cases)
    {
        auto processor = makeAaxProcessor();
        // 10 is neither the default 0 nor the stored -20, so a refused chunk that still reset the
        // parameter would be noticed.
        setParameter (*processor, ParameterIds::focus, 10.0f);
        processor->setStateValue (1, redDotEntryId, extraSection);
        const auto before = chunkOf (*processor);

        processor->setStateInformation (c.bytes.getData(), (int) c.bytes.getSize());

        if (c.restores)
        {
            EXPECT_EQ (focusOf (*processor), -20.0f) << c.what;
        }
        else
        {
            EXPECT_EQ (focusOf (*processor), 10.0f) << c.what;
            // Comparing the whole chunk also covers the entry set above and every other parameter.
            EXPECT_EQ (chunkOf (*processor), before) << c.what;
        }
    }
}

// A stored value is read as a typed one: infinities and numbers beyond the range clamp to
// its ends; only "nan", which no clamp catches, falls back to the default.
TEST (StateChunk, StoredInfinitiesClampAndNanFallsBackToTheDefault)
{
    // expected is a plain value. Among the stored texts, 1e40 fits a double but not a float, and
    // 1e999 fits neither, so the clamp has to hold at both widths.
    struct Case
    {
        const char* id;
        const char* stored;
        float expected;
    };

    // clang-format off
    const Case cases[] {
        { ParameterIds::airFrequency, "nan", 20000.0f },   { ParameterIds::airFrequency, "inf", 20000.0f },
        { ParameterIds::airFrequency, "-inf", 6500.0f },   { ParameterIds::airFrequency, "1e999", 20000.0f },
        { ParameterIds::focus, "nan", 0.0f },          { ParameterIds::focus, "inf", 100.0f },
        { ParameterIds::focus, "-inf", -100.0f },      { ParameterIds::focus, "1e40", 100.0f },
        { ParameterIds::bandGain1000, "inf", 1.0f },        { ParameterIds::bandGain1000, "-1e39", 0.0f },
        { ParameterIds::split, "nan", 1.0f },          { ParameterIds::floorNoise, "inf", 1.0f },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        auto processor = makeAaxProcessor();
        // Every parameter starts at a value that none of its rows expects, so a restore that does
        // nothing cannot pass.
        setParameter (*processor, ParameterIds::airFrequency, 8000.0f);
        setParameter (*processor, ParameterIds::focus, 10.0f);
        setParameter (*processor, ParameterIds::bandGain1000, 0.5f);
        setParameter (*processor, ParameterIds::split, 0.0f);
        setParameter (*processor, ParameterIds::floorNoise, 0.0f);

        const auto xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Q482><PARAM id=\"" + juce::String (c.id)
                         + "\" value=\"" + juce::String (c.stored) + "\"/></Q482>";
        const auto chunk = makeChunk (magic, xml);
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());

        EXPECT_EQ (processor->parameters.getRawParameterValue (c.id)->load(), c.expected) << c.id << " " << c.stored;
        // The live field is a second copy of the value and must agree with the parameter after a
        // restore.
        EXPECT_EQ (*processor->findLiveField (c.id), c.expected) << c.id << " " << c.stored;
    }
}

TEST (StateEntries, WriteReadAndMissingEntries)
{
    auto processor = makeAaxProcessor();

    EXPECT_FALSE (stateHasExtraEntries (processor->parameters));
    // A missing entry reads as a marker text and not as an empty value, so callers have to compare
    // with invalidTreeText.
    EXPECT_EQ (processor->getStateValue (widthEntryId, extraSection).toString(), invalidTreeText);

    processor->setStateValue (1, redDotEntryId, extraSection);
    EXPECT_TRUE (stateHasExtraEntries (processor->parameters));
    EXPECT_EQ (processor->getStateValue (widthEntryId, extraSection).toString(), invalidTreeText);

    // Until it is saved, an entry keeps the type it was written with, here an integer.
    const auto value = processor->getStateValue (redDotEntryId, extraSection);
    EXPECT_TRUE (value.isInt());
    EXPECT_EQ ((int) value, 1);

    // Ids and sections match ignoring case: the same entry is changed, none is added.
    const int children = processor->parameters.state.getNumChildren();
    processor->setStateValue (0, "KV_Q482_RedDotState", "extra");
    EXPECT_EQ (processor->parameters.state.getNumChildren(), children);
    EXPECT_EQ ((int) processor->getStateValue ("kv_q482_REDDOTSTATE", extraSection), 0);

    // The section lookup itself is exact: a section only present in another case is missing.
    EXPECT_EQ (processor->getStateValue (redDotEntryId, "extra").toString(), invalidTreeText);

    // After a trip through a chunk every entry reads back as text.
    const auto chunk = chunkOf (*processor);
    auto restored = makeAaxProcessor();
    restored->setStateInformation (chunk.getData(), (int) chunk.getSize());
    // XML attributes hold only text, so the integer 0 comes back as the string "0".
    EXPECT_TRUE (restored->getStateValue (redDotEntryId, extraSection).isString());
    EXPECT_EQ (restored->getStateValue (redDotEntryId, extraSection).toString(), juce::String ("0"));
}

// A host thread saving the project while the editor writes entries must neither crash nor
// produce a chunk that does not parse.
TEST (StateEntries, ConcurrentCopyAndWriteStayConsistent)
{
    auto processor = makeAaxProcessor();
    std::atomic<bool> stop { false };
    // The thread only counts failures; the check is made after the join, on the test's own thread.
    std::atomic<int> badChunks { 0 };

    // clang-format off
    std::thread host ([&]
    {
        while (! stop)
        {
            // clang-format on
            juce::MemoryBlock chunk;
            processor->getStateInformation (chunk);

            if (PluginProcessor::parseStateChunk (chunk.getData(), (int) chunk.getSize()) == nullptr)
                ++badChunks;
        }
    });

    // The first 14 writes add entries and the later ones change them in place: i = 15 writes entry
    // 1 again. The saving thread can thus meet both kinds of change.
    for (int i = 0; i < 2000; ++i)
        processor->setStateValue (i, randomQEntryPrefix + juce::String (i % 14), extraSection);

    // The flag must be set before the join, which would otherwise wait for a loop that never ends.
    stop = true;
    host.join();
    EXPECT_EQ (badChunks.load(), 0);
}
