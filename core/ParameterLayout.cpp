#include "core/PluginProcessor.h"
#include "core/ParameterText.h"

// Records a parameter in layout order; its default is the live field's starting value.
float PluginProcessor::registerParameter (const juce::String& id, std::atomic<float>* liveField)
{
    parameterIds.add (id);
    liveFieldPointers.add (liveField);

    const float defaultValue = liveField->load();
    parameterDefaults.add (defaultValue);
    return defaultValue;
}

void PluginProcessor::addFloatParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                                         const juce::String& id, const juce::String& name, std::atomic<float>* liveField,
                                         float minimum, float maximum, float step, float skew,
                                         ValueToText valueToText, TextToValue textToValue)
{
    const float defaultValue = registerParameter (id, liveField);

    auto attributes = juce::AudioParameterFloatAttributes()
                          .withStringFromValueFunction (std::move (valueToText))
                          .withValueFromStringFunction (std::move (textToValue));

    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, juce::translate (name),
                                                             juce::NormalisableRange<float> (minimum, maximum, step, skew, false),
                                                             defaultValue, attributes));
}

void PluginProcessor::addBoolParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                                        const juce::String& id, const juce::String& name, std::atomic<float>* liveField,
                                        ValueToText valueToText, TextToValue textToValue)
{
    const float defaultValue = registerParameter (id, liveField);

    auto attributes = juce::AudioParameterBoolAttributes()
                          .withStringFromValueFunction ([f = std::move (valueToText)] (bool on, int length)
                                                        { return f (on ? 1.0f : 0.0f, length); })
                          .withValueFromStringFunction ([f = std::move (textToValue)] (const juce::String& text)
                                                        { return f (text) != 0.0f; });

    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, juce::translate (name),
                                                            defaultValue != 0.0f, attributes));
}

juce::AudioProcessorValueTreeState::ParameterLayout PluginProcessor::createParameterLayout()
{
    using namespace ParameterText;

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    auto addFloat = [&] (const char* id, const char* name, std::atomic<float>& field, float minimum, float maximum,
                         float step, float skew, ValueToText toText, TextToValue toValue)
    {
        addFloatParameter (layout, id, name, &field, minimum, maximum, step, skew, std::move (toText), std::move (toValue));
    };

    auto addSwitch = [&] (const char* id, const char* name, std::atomic<float>& field, ValueToText toText)
    {
        addBoolParameter (layout, id, name, &field, std::move (toText), readNumber);
    };

    addSwitch ("kv_q482_dumpinfo_btn", "InfoDump", liveDumpInfo, blank);
    addSwitch ("kv_q482_bypass_btn", "Bypass SW", liveBypass, switchText);
    addFloat ("kv_q482_lpfres_sldr", "Edge Air", liveEdgeAir, parameterRanges[0], parameterRanges[1], 0.001f, 0.5f, threeDecimals, readNumber);
    addFloat ("kv_q482_lpffreq_sldr", "Air", liveAirFrequency, parameterRanges[2], parameterRanges[3], 1.0f, 1.0f, kilohertz, readWithKiloSuffix);
    addFloat ("kv_q482_hpfres_sldr", "Edge Depth", liveEdgeDepth, parameterRanges[4], parameterRanges[5], 0.001f, 0.5f, threeDecimals, readNumber);
    addFloat ("kv_q482_hpffreq_sldr", "Depth", liveDepthFrequency, parameterRanges[6], parameterRanges[7], 1.0f, 1.0f, hertz, readWithKiloSuffix);
    addFloat ("kv_q482_lpfgain_sldr", "Foundation", liveFoundation, 0.0f, 1.0f, 0.01f, 1.0f, percent, readPercent);
    addFloat ("kv_q482_hpfgain_sldr", "High Bloom", liveHighBloom, 0.0f, 1.0f, 0.0001f, 0.75f, percentOneDecimal, readPercent);

    // The 700 Hz band keeps the id it was published with.
    static const char* const bandGainIds[numBands] { "kv_q482_125hz_sldr", "kv_q482_175hz_sldr", "kv_q482_250hz_sldr",
                                                     "kv_q482_350hz_sldr", "kv_q482_500hz_sldr", "kv_q482_750hz_sldr",
                                                     "kv_q482_1000hz_sldr", "kv_q482_1400hz_sldr", "kv_q482_2000hz_sldr",
                                                     "kv_q482_2800hz_sldr", "kv_q482_4000hz_sldr", "kv_q482_5600hz_sldr" };

    for (int band = 0; band < numBands; ++band)
    {
        const auto hz = juce::String (juce::roundToInt (bandFrequencies[(size_t) band + 1]));
        addFloat (bandGainIds[band], (hz + " Hz").toRawUTF8(), liveBandGains[band], 0.0f, 1.0f, 0.01f, 1.0f, percent, readPercent);
    }

    addSwitch ("kv_q482_split_btn", "Split SW", liveSplit, switchText);
    addFloat ("kv_q482_mix_sldr", "Blend", liveBlend, 0.0f, 1.0f, 0.01f, 1.0f, percent, readPercent);
    addSwitch ("kv_q482_a_btn", "A", liveModeA, switchText);
    addSwitch ("kv_q482_b_btn", "B", liveModeB, switchText);
    addSwitch ("kv_q482_c_btn", "C", liveModeC, switchText);
    addSwitch ("kv_q482_rand_btn", "RND", liveModeRandom, switchText);
    addFloat ("kv_q482_outgain_sldr", "Delta Vol", liveDeltaVol, -12.0f, 12.0f, 0.1f, 1.0f, oneDecimal, readNumber);
    addFloat ("kv_q482_mainout_sldr", "Main Out", liveMainOut, -12.0f, 12.0f, 0.1f, 1.0f, oneDecimal, readNumber);
    addFloat ("kv_q482_ldelay_sldr", "Time L", liveTimeL, 0.0f, 99.0f, 0.1f, 1.0f, oneDecimal, readNumber);
    addFloat ("kv_q482_rdelay_sldr", "Time R", liveTimeR, 0.0f, 99.0f, 0.1f, 1.0f, oneDecimal, readNumber);
    addSwitch ("kv_q482_noise_btn", "Floor Noise", liveFloorNoise, switchText);
    addFloat ("kv_q482_tilt_sldr", "Focus", liveFocus, -100.0f, 100.0f, 1.0f, 1.0f, tilt, readNumber);

    for (int band = 0; band < numBands; ++band)
    {
        const auto hz = juce::String (juce::roundToInt (bandFrequencies[(size_t) band + 1]));
        addBoolParameter (layout, "kv_q482_" + hz + "_btn", "M " + hz, &liveBandMutes[band], switchText, readNumber);
    }

    addSwitch ("kv_q482_os_btn", "OS SW", liveOversampling, switchText);
    addFloat ("kv_q482_ostype_sldr", "OS Type", liveOversamplingType, 0.0f, 2.0f, 1.0f, 1.0f, twoDecimals, readNumber);
    addSwitch ("kv_q482_phaseflip_btn", "Polarity Flip", livePolarityFlip, switchText);
    addFloat ("kv_q482_drive_sldr", "Density", liveDensity, 0.0f, 1.0f, 0.001f, 1.0f, percent, readPercent);
    addSwitch ("kv_q482_ldelayact_btn", "Time L SW", liveTimeLOn, switchText);
    addSwitch ("kv_q482_rdelayact_btn", "Time R SW", liveTimeROn, switchText);
    addFloat ("kv_q482_tx_sldr", "TX", liveTx, 0.0f, 4.0f, 1.0f, 1.0f, txName, readNumber);
    addSwitch ("kv_q482_lpfact_btn", "Air SW", liveAirOn, switchText);
    addSwitch ("kv_q482_hpfact_btn", "Depth SW", liveDepthOn, switchText);
    addSwitch ("kv_q482_sum_btn", "PAR/DELTA", liveParDelta, switchText);

    return layout;
}
