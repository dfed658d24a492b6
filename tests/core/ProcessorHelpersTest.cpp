/*
 * Tests the support helpers themselves: building a processor for a wrapper type and channel count,
 * setting a parameter by id, and scanning a buffer for non-finite samples.
 */
#include "TestSupport.h"
#include "common/ProcessorHelpers.h"
#include "core/ParameterIds.h"

#include <gtest/gtest-spi.h>
#include <limits>

TEST (ProcessorHelpers, MakeProcessorResetsTheWrapperTypeAndSetsTheLayout)
{
    auto mono = testsupport::makeProcessor (juce::AudioProcessor::wrapperType_AAX, 1);

    EXPECT_EQ (mono->wrapperType, juce::AudioProcessor::wrapperType_AAX);
    EXPECT_EQ (mono->getTotalNumInputChannels(), 1);
    EXPECT_EQ (mono->getTotalNumOutputChannels(), 1);

    // JUCE hands the wrapper type to a new processor through state outside the object, so one
    // built directly afterwards would report AAX if the helper left that state set.
    PluginProcessor next;
    EXPECT_EQ (next.wrapperType, juce::AudioProcessor::wrapperType_Undefined);
}

TEST (ProcessorHelpers, SetParameterFailsTheTestForAMisspeltId)
{
    auto processor = testsupport::makeProcessor();

    testsupport::setParameter (*processor, ParameterIds::focus, -35.0f);
    EXPECT_FLOAT_EQ (processor->liveFocus.load(), -35.0f);

    // The macro passes only if the call raises exactly one non-fatal failure whose message
    // contains the misspelt id.
    EXPECT_NONFATAL_FAILURE (testsupport::setParameter (*processor, "kv_q482_tilt_slider", 10.0f), "kv_q482_tilt_slider");
    EXPECT_FLOAT_EQ (processor->liveFocus.load(), -35.0f);
}

TEST (ProcessorHelpers, AllFiniteForBothSampleTypes)
{
    juce::AudioBuffer<float> floats (2, 8);
    juce::AudioBuffer<double> doubles (2, 8);
    floats.clear();
    doubles.clear();

    EXPECT_TRUE (testsupport::allFinite (floats));
    EXPECT_TRUE (testsupport::allFinite (doubles));

    // The infinity sits in the last sample of the last channel, so a scan that stops early misses
    // it.
    floats.setSample (1, 7, std::numeric_limits<float>::infinity());
    doubles.setSample (0, 3, std::numeric_limits<double>::quiet_NaN());

    EXPECT_FALSE (testsupport::allFinite (floats));
    EXPECT_FALSE (testsupport::allFinite (doubles));
}
