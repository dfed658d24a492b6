// The whole plug-in, set up through its parameters the way a host does: the heavy setting (every
// band, both shelves, Focus, Density 1, Air, Depth, both delays, floor noise, Blend 1) in each
// oversampling mode, and the default setting.

#include "BenchResults.h"

#include "core/PluginProcessor.h"

#include <memory>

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
    };

    const Mode modes[] = {
        { "plug-in: OS off, 48 kHz", 48000.0, 0.0f, 0.0f },
        { "plug-in: own 2x, 48 kHz", 48000.0, 1.0f, 0.0f },
        { "plug-in: toolkit 2x, 48 kHz", 48000.0, 1.0f, 1.0f },
        { "plug-in: toolkit 4x, 96 kHz", 96000.0, 1.0f, 2.0f },
        { "plug-in: toolkit 8x, 48 kHz", 48000.0, 1.0f, 2.0f },
        { "plug-in: default setting, 48 kHz", 48000.0, 0.0f, 0.0f, false },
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

        setParameter (*processor, "kv_q482_tilt_sldr", 35.0f);
        setParameter (*processor, "kv_q482_mix_sldr", 1.0f);
        setParameter (*processor, "kv_q482_drive_sldr", 1.0f);
        setParameter (*processor, "kv_q482_lpfact_btn", 1.0f);
        setParameter (*processor, "kv_q482_lpffreq_sldr", 9000.0f);
        setParameter (*processor, "kv_q482_lpfres_sldr", 0.7f);
        setParameter (*processor, "kv_q482_hpfact_btn", 1.0f);
        setParameter (*processor, "kv_q482_hpffreq_sldr", 120.0f);
        setParameter (*processor, "kv_q482_hpfres_sldr", 0.5f);
        setParameter (*processor, "kv_q482_ldelayact_btn", 1.0f);
        setParameter (*processor, "kv_q482_rdelayact_btn", 1.0f);
        setParameter (*processor, "kv_q482_ldelay_sldr", 10.0f);
        setParameter (*processor, "kv_q482_rdelay_sldr", 15.0f);
        setParameter (*processor, "kv_q482_noise_btn", 1.0f);
        setParameter (*processor, "kv_q482_os_btn", mode.osSwitch);
        setParameter (*processor, "kv_q482_ostype_sldr", mode.osType);

        for (const char* band : { "125", "175", "250", "350", "500", "700", "1000", "1400", "2000", "2800", "4000", "5600" })
            setParameter (*processor, (juce::String ("kv_q482_") + band + "_btn").toRawUTF8(), 0.0f);

        for (const char* gain : { "kv_q482_125hz_sldr", "kv_q482_175hz_sldr", "kv_q482_250hz_sldr", "kv_q482_350hz_sldr",
                                  "kv_q482_500hz_sldr", "kv_q482_750hz_sldr", "kv_q482_1000hz_sldr", "kv_q482_1400hz_sldr",
                                  "kv_q482_2000hz_sldr", "kv_q482_2800hz_sldr", "kv_q482_4000hz_sldr", "kv_q482_5600hz_sldr",
                                  "kv_q482_lpfgain_sldr", "kv_q482_hpfgain_sldr" })
            setParameter (*processor, gain, 0.8f);

        return processor;
    }

    void wholePlugIn (benchmark::State& state)
    {
        const auto& mode = modes[state.range (0)];
        const int block = (int) state.range (1);
        auto processor = makeHeavyProcessor (mode);

        juce::AudioBuffer<double> buffer (2, block);
        juce::MidiBuffer midi;
        juce::Random random (3);

        auto refill = [&]
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block; ++i)
                    buffer.setSample (c, i, 0.5 * (2.0 * random.nextDouble() - 1.0));
        };

        refill();

        // Let the ramps and smoothers reach the heavy setting before timing.
        for (int i = 0; i < 200; ++i)
            processor->processBlock (buffer, midi);

        state.SetLabel (mode.name);
        bench::measure (state, mode.name, block, mode.rate, [&]
        {
            refill();
            processor->processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        });
    }
}

BENCHMARK (wholePlugIn)->ArgsProduct ({ { 0, 1, 2, 3, 4, 5 }, { 64, 512 } })->Unit (benchmark::kMicrosecond);
