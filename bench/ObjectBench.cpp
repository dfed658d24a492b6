// The processing objects one by one, stereo at 48 kHz.

#include "BenchResults.h"

#include "dsp/DualBiquad.h"
#include "dsp/FractionalDelayLine.h"
#include "dsp/Oversampler.h"
#include "dsp/Q_337A.h"
#include "dsp/Q_356Pair.h"

namespace
{
// Times five processing objects in blocks of 64 and 512 stereo samples. Each benchmark function
// builds and sets up its object outside the timed loop, then hands bench::measure a body that
// refills the working buffer and processes it, so the cost of that copy is part of the figure. The
// initialiser at the end only files the functions as compared families; main registers them later
// and follows each successful run with the reference at the same block.
constexpr double rate = 48000.0;
const juce::dsp::ProcessSpec stereoSpec { rate, (juce::uint32) bench::preparedBlock, 2 };

// The fixed seed gives the same noise on every call. A draw of 0.75 becomes 0.5 * (1.5 - 1.0) =
// 0.25; the values run from -0.5 up to, but not including, 0.5.
juce::AudioBuffer<double> noiseBlock (int block)
{
    juce::AudioBuffer<double> buffer (2, block);
    juce::Random random (2);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < block; ++i)
            buffer.setSample (c, i, 0.5 * (2.0 * random.nextDouble() - 1.0));
    return buffer;
}

// Every iteration starts from the same noise: processing one buffer in place over and over
// would let it decay into denormals, which cost far more than real signal does.
struct NoiseBlock
{
    juce::AudioBuffer<double> source, buffer;

    juce::AudioBuffer<double>& fresh() noexcept
    {
        for (int c = 0; c < source.getNumChannels(); ++c)
            buffer.copyFrom (c, 0, source, c, 0, source.getNumSamples());
        return buffer;
    }
};

NoiseBlock noiseInput (int block)
{
    auto source = noiseBlock (block);
    // Both buffers start as copies of equal size, which fresh() relies on when it copies the full
    // length of source.
    return { source, source };
}

void dualBiquad (benchmark::State& state)
{
    const int block = (int) state.range (0);
    DualBiquad filter (DualBiquad::highPass);
    filter.frequency[0] = filter.frequency[1] = 120.0f;
    filter.prepare (stereoSpec);
    auto input = noiseInput (block);

    bench::measure (state, "object: DualBiquad", block, rate, [&] { filter.process (input.fresh()); });
}

void airPair (benchmark::State& state)
{
    const int block = (int) state.range (0);
    SampleRateRegistry registry;
    registry.setSampleRate (rate);
    // Both units hold on to the registry's address, so it is declared before them and destroyed
    // after them.
    Q_337A left (&registry), right (&registry);
    for (auto* unit : { &left, &right })
    {
        unit->setCutoffTarget (9000.0f);
        unit->setResonanceTarget (0.6f);
    }
    auto input = noiseInput (block);

    // clang-format off
    bench::measure (state, "object: Air (two Q_337A)", block, rate, [&]
    {
        // clang-format on
        auto& buffer = input.fresh();
        left.process (buffer.getWritePointer (0), block);
        right.process (buffer.getWritePointer (1), block);
    });
}

void saturationPair (benchmark::State& state)
{
    const int block = (int) state.range (0);
    SampleRateRegistry registry;
    registry.setSampleRate (rate);
    Q_356Pair pair (&registry);
    pair.prepare (stereoSpec);
    pair.setDrive (1.0f);
    auto input = noiseInput (block);

    bench::measure (state, "object: Q_356Pair", block, rate, [&] { pair.process (input.fresh()); });
}

void ownOversampler (benchmark::State& state)
{
    const int block = (int) state.range (0);
    Oversampler oversampler;
    oversampler.prepare ((float) rate, bench::preparedBlock, 2);
    // Room for the largest block at double rate: 2 * 512 = 1024 samples per channel. The length
    // stays the same for blocks of 64, so downsample is told the block.
    juce::AudioBuffer<double> up (2, 2 * bench::preparedBlock);
    auto input = noiseInput (block);

    // clang-format off
    bench::measure (state, "object: own 2x up + down", block, rate, [&]
    {
        // clang-format on
        auto& buffer = input.fresh();
        oversampler.upsample (buffer, up);
        oversampler.downsample (up, buffer, block);
    });
}

void delayLine (benchmark::State& state)
{
    const int block = (int) state.range (0);
    FractionalDelayLine line (44100);
    line.prepare (stereoSpec);
    line.easing = true;
    line.setDelay (480.0, -1);
    auto input = noiseInput (block);

    bench::measure (state, "object: FractionalDelayLine", block, rate, [&] { line.process (input.fresh()); });
}

// Initialised before main walks comparedFamilies(). The block must stay last in each argument
// list, because main matches a case to its reference by that value.
const bool registered = [] {
    const std::pair<const char*, void (*) (benchmark::State&)> objects[] = {
        { "dualBiquad", dualBiquad },         { "airPair", airPair },     { "saturationPair", saturationPair },
        { "ownOversampler", ownOversampler }, { "delayLine", delayLine },
    };

    for (const auto& [name, function] : objects)
        bench::compareWithReference ({ name, function, { { 64 }, { 512 } } });

    return true;
}();
} // namespace
