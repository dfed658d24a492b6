#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

using namespace chain_test;

namespace
{
// A state with RND the only mode switch on, every band heard, and every stored random entry 3
// except entry 5 (the 500 Hz band's).
juce::MemoryBlock rndStateWithBand5 (const juce::String& band5Text)
{
    auto source = makeProcessor();
    setParameter (*source, ParameterIds::modeA, 0.0f);
    setParameter (*source, ParameterIds::modeRandom, 1.0f);

    for (const auto* gain : ParameterIds::bandGains)
        setParameter (*source, gain, 1.0f);

    for (int i = 0; i < numBandTableEntries; ++i)
        source->setStateValue (i == 5 ? juce::var (band5Text) : juce::var ("3"), randomQEntryPrefix + juce::String (i), extraSection);

    juce::MemoryBlock chunk;
    source->getStateInformation (chunk);
    return chunk;
}

BandTable withBand5 (float q)
{
    BandTable table {};
    table.fill (3.0f);
    table[5] = q;
    return table;
}
} // namespace

// A stored table is taken only when every entry, as the float the band design uses, is one the
// tables could hold; otherwise the instance keeps its own table and its output stays finite.
TEST (StoredRandomTable, IsTakenOnlyWhenEveryEntryIsInsideTheTablesQRange)
{
    struct Case
    {
        const char* band5;
        bool taken;
        BandTable expected;
    };
    const Case cases[] = {
        { "1e-40", false, bandQTableB }, // a float denormal
        { "1e-50", false, bandQTableB }, // 0 as a float
        { "1e39", false, bandQTableB },  // beyond the float range
        { "0.5", false, bandQTableB },
        { "-3", false, bandQTableB },
        { "6", false, bandQTableB },
        { "1.9318516", true, withBand5 (lowestBandQ) },
        { "5.7368565", true, withBand5 (highestBandQ) },
        { "4.25", true, withBand5 (4.25f) },
    };

    const auto input = noise (2, 4096, 0.5f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.band5);
        const auto chunk = rndStateWithBand5 (c.band5);

        auto processor = makeProcessor();
        processor->prepareToPlay (48000.0, 512);
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());

        EXPECT_EQ (processor->currentBandQTable, c.expected);
        EXPECT_EQ (processor->bandQTableRandom, c.expected);

        const auto output = render (*processor, input, 512);
        EXPECT_TRUE (allFinite (output));
        EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.0f) << (c.taken ? "taken" : "kept");
    }
}
