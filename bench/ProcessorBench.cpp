// The whole plug-in, set up through its parameters the way a host does: the heavy setting (every
// band, both shelves, Focus, Density 1, Air, Depth, both delays, floor noise, Blend 1) in each
// oversampling mode, and the default setting; the heavy setting bypassed, where the chain runs on
// behind the dry copy.

#include "BenchResults.h"

#include "core/PluginProcessor.h"
#include "core/ParameterIds.h"

#include <iterator>
#include <memory>
#include <vector>

namespace
{
void setParameter (PluginProcessor& processor, const char* id, float plainValue)
{
    if (auto* parameter = processor.parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

struct Mode
{
    const char* name;
    double rate;
    float osSwitch;
    float osType;
    bool heavy = true;
    bool bypassed = false; // Bypass SW on: the chain still runs, behind the dry copy
};

const Mode modes[] = {
    { "plug-in: OS off, 48 kHz", 48000.0, 0.0f, 0.0f },
    { "plug-in: own 2x, 48 kHz", 48000.0, 1.0f, 0.0f },
    { "plug-in: toolkit 2x, 48 kHz", 48000.0, 1.0f, 1.0f },
    { "plug-in: toolkit 4x, 96 kHz", 96000.0, 1.0f, 2.0f },
    { "plug-in: toolkit 8x, 48 kHz", 48000.0, 1.0f, 2.0f },
    { "plug-in: default setting, 48 kHz", 48000.0, 0.0f, 0.0f, false },
    { "plug-in: default setting, 88.2 kHz", 88200.0, 0.0f, 0.0f, false },
    { "plug-in: default setting, 96 kHz", 96000.0, 0.0f, 0.0f, false },
    { "plug-in: default setting, 192 kHz", 192000.0, 0.0f, 0.0f, false },
    { "plug-in: bypassed, OS off, 48 kHz", 48000.0, 0.0f, 0.0f, true, true },
    { "plug-in: bypassed, toolkit 8x, 48 kHz", 48000.0, 1.0f, 2.0f, true, true },
};

std::unique_ptr<PluginProcessor> makeHeavyProcessor (const Mode& mode)
{
    // An AAX-flavoured instance leaves the presets folder alone.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
    auto processor = std::make_unique<PluginProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    processor->prepareToPlay (mode.rate, bench::preparedBlock);

    if (! mode.heavy)
        return processor;

    setParameter (*processor, ParameterIds::focus, 35.0f);
    setParameter (*processor, ParameterIds::blend, 1.0f);
    setParameter (*processor, ParameterIds::density, 1.0f);
    setParameter (*processor, ParameterIds::airOn, 1.0f);
    setParameter (*processor, ParameterIds::airFrequency, 9000.0f);
    setParameter (*processor, ParameterIds::edgeAir, 0.7f);
    setParameter (*processor, ParameterIds::depthOn, 1.0f);
    setParameter (*processor, ParameterIds::depthFrequency, 120.0f);
    setParameter (*processor, ParameterIds::edgeDepth, 0.5f);
    setParameter (*processor, ParameterIds::timeLOn, 1.0f);
    setParameter (*processor, ParameterIds::timeROn, 1.0f);
    setParameter (*processor, ParameterIds::timeL, 10.0f);
    setParameter (*processor, ParameterIds::timeR, 15.0f);
    setParameter (*processor, ParameterIds::floorNoise, 1.0f);
    setParameter (*processor, ParameterIds::oversampling, mode.osSwitch);
    setParameter (*processor, ParameterIds::oversamplingType, mode.osType);

    for (const char* mute : ParameterIds::bandMutes)
        setParameter (*processor, mute, 0.0f);

    for (const char* gain : ParameterIds::bandGains)
        setParameter (*processor, gain, 0.8f);

    setParameter (*processor, ParameterIds::foundation, 0.8f);
    setParameter (*processor, ParameterIds::highBloom, 0.8f);
    setParameter (*processor, ParameterIds::bypass, mode.bypassed ? 1.0f : 0.0f);

    return processor;
}

void wholePlugIn (benchmark::State& state)
{
    const auto& mode = modes[state.range (0)];
    const int block = (int) state.range (1);
    auto processor = makeHeavyProcessor (mode);

    juce::AudioBuffer<double> buffer (2, block);
    juce::MidiBuffer midi;
    bench::StoredNoise input (block, 3);

    // Let the ramps and smoothers reach the setting before timing.
    for (int i = 0; i < 200; ++i)
    {
        input.copyNextBlockInto (buffer);
        processor->processBlock (buffer, midi);
    }

    // clang-format off
    bench::measure (state, mode.name, block, mode.rate, [&]
    {
        // clang-format on
        input.copyNextBlockInto (buffer);
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    });
}

// Every mode of the table, each in blocks of 64 and 512.
const bool registered = [] {
    std::vector<int64_t> modeIndices;
    for (size_t i = 0; i < std::size (modes); ++i)
        modeIndices.push_back ((int64_t) i);

    return bench::compareWithReference ({ "wholePlugIn", wholePlugIn, bench::argumentProduct ({ modeIndices, { 64, 512 } }), benchmark::kMicrosecond });
}();
} // namespace
