// What the band bank's filtering alone costs: 13 parallel bands of two toolkit biquads each
// (26 per channel) over a stereo buffer, summed.

#include "BenchResults.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

namespace
{
// Gives the compared cases their yardstick: main runs it right after a case at the same block and
// divides the two times. The filters are built and prepared before timing; the timed body takes in
// noise, runs each band's two filters in series and adds the result to the output.
void referenceBank (benchmark::State& state)
{
    const int block = (int) state.range (0);
    const double rate = 48000.0;
    constexpr int bands = 13;
    const juce::dsp::ProcessSpec spec { rate, (juce::uint32) bench::preparedBlock, 1 };

    std::vector<std::unique_ptr<juce::dsp::IIR::Filter<double>>> filters;
    for (int channel = 0; channel < 2; ++channel)
        for (int band = 0; band < bands; ++band)
            for (int stage = 0; stage < 2; ++stage)
            {
                // Centres rise from 100 Hz to 100 * 1.4^12, about 5669 Hz; a band's two stages
                // have Q 0.7 and 1.7.
                auto coefficients = juce::dsp::IIR::Coefficients<double>::makeBandPass (rate, 100.0 * std::pow (1.4, band), 0.7 + stage);
                auto filter = std::make_unique<juce::dsp::IIR::Filter<double>> (coefficients);
                filter->prepare (spec);
                filters.push_back (std::move (filter));
            }

    juce::AudioBuffer<double> input (2, block), output (2, block), band (1, block);
    bench::StoredNoise source (block, 1);

    // clang-format off
    bench::measure (state, bench::referenceName, block, rate, [&]
    {
        // clang-format on
        source.copyNextBlockInto (input);
        output.clear();

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int b = 0; b < bands; ++b)
            {
                // The filters overwrite this buffer in place, so each band needs a new copy of the
                // input.
                band.copyFrom (0, 0, input, channel, 0, block);
                juce::dsp::AudioBlock<double> view (band);
                juce::dsp::ProcessContextReplacing<double> context (view);
                // Follows the nesting of the loops that filled the vector: channel 1, band 3 gives
                // (13 + 3) * 2 = 32, and 33 for its second stage.
                filters[(size_t) ((channel * bands + b) * 2)]->process (context);
                filters[(size_t) ((channel * bands + b) * 2 + 1)]->process (context);
                output.addFrom (channel, 0, band, 0, 0, block);
            }
        }

        benchmark::DoNotOptimize (output.getReadPointer (0));
    });
}

const bool registered = [] {
    // A case whose block size is not listed here gets no ratio.
    bench::referenceFamily() = { "referenceBank", referenceBank, { { 64 }, { 512 } } };
    return true;
}();
} // namespace
