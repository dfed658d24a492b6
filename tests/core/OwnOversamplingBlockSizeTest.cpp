#include <gtest/gtest.h>

#include "ChainTestSupport.h"
#include "core/ParameterIds.h"

using namespace chain_test;

// With settings held still, the own 2x saturation path must not depend on how the host cuts
// the signal into blocks: a short block may not let the saturation's state drift through
// the unused tail of the doubled buffer.
TEST (OwnOversampling, OutputDoesNotDependOnTheHostBlockSize)
{
    juce::ScopedJuceInitialiser_GUI gui;
    constexpr double rate = 48000.0;
    const auto input = sine (2, 24000, 110.0, rate, 0.5f);

    // clang-format off
    auto renderWithBlock = [&] (int block)
    {
        // clang-format on
        auto processor = makeProcessor();
        setParameter (*processor, ParameterIds::oversampling, 1.0f);
        setParameter (*processor, ParameterIds::oversamplingType, 0.0f);
        setParameter (*processor, ParameterIds::density, 1.0f);
        setParameter (*processor, ParameterIds::blend, 1.0f);

        for (const char* gain : ParameterIds::bandGains)
            setParameter (*processor, gain, 1.0f);

        processor->setRateAndBufferSizeDetails (rate, 512);
        processor->prepareToPlay (rate, 512);
        return render (*processor, input, block);
    };

    const auto fullBlocks = renderWithBlock (512);
    const auto shortBlocks = renderWithBlock (64);

    double largestDifference = 0.0;

    // Compare after the start-up ramps have settled.
    for (int c = 0; c < 2; ++c)
        for (int i = 12000; i < input.getNumSamples(); ++i)
            largestDifference = juce::jmax (largestDifference, (double) std::abs (fullBlocks.getSample (c, i) - shortBlocks.getSample (c, i)));

    EXPECT_GT (rms (fullBlocks, 0, 12000, 12000), 0.05);
    EXPECT_LT (largestDifference, 1.0e-9);
}
