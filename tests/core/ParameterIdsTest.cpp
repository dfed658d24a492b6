/*
 * Checks the constant ID lists against the parameters a newly built processor really has: one test
 * walks the whole layout by index, the other pairs each band's gain and mute with its frequency.
 */
#include "TestSupport.h"
#include "core/ParameterIds.h"

#include <set>
#include <string>

TEST (ParameterIds, ListTheLayoutInOrderWithTheirKindSuffix)
{
    auto processor = makeAaxProcessor();
    ASSERT_EQ (processor->parameterIds.size(), ParameterIds::numParameters);

    std::set<std::string> seen;

    for (int i = 0; i < ParameterIds::numParameters; ++i)
    {
        const juce::String id (ParameterIds::inLayoutOrder[(size_t) i]);
        SCOPED_TRACE (id);

        // Compared by position, so two swapped entries fail here although the set of IDs is
        // unchanged.
        EXPECT_EQ (processor->parameterIds[i], id);
        EXPECT_TRUE (seen.insert (id.toStdString()).second);
        EXPECT_TRUE (id.startsWith ("kv_q482_"));

        auto* parameter = processor->parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr);
        // The suffix follows the parameter's class: bool parameters end in _btn, all others in
        // _sldr.
        const bool isSwitch = dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
        EXPECT_TRUE (id.endsWith (isSwitch ? "_btn" : "_sldr"));
    }
}

TEST (ParameterIds, BandListsFollowTheBandFrequencies)
{
    auto processor = makeAaxProcessor();

    for (size_t band = 0; band < (size_t) numBands; ++band)
    {
        // The frequency table runs one entry ahead of the gain and mute lists: band 0 reads
        // bandFrequencies[1].
        const auto hz = juce::String (juce::roundToInt (bandFrequencies[band + 1]));
        SCOPED_TRACE (hz);

        auto* gain = processor->parameters.getParameter (ParameterIds::bandGains[band]);
        auto* mute = processor->parameters.getParameter (ParameterIds::bandMutes[band]);
        ASSERT_NE (gain, nullptr);
        ASSERT_NE (mute, nullptr);

        EXPECT_EQ (gain->getName (100), hz + " Hz");
        EXPECT_EQ (mute->getName (100), "M " + hz);
        EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (gain), nullptr);
        EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (mute), nullptr);
    }
}
