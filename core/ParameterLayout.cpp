/*
 * Builds the parameter list that the processor offers to the host. createParameterLayout adds the
 * parameters one after another through addFloatParameter or addBoolParameter, and both first go
 * through registerParameter, which notes the id, the live atomic field and the default side by
 * side. The live fields therefore need their starting values before the layout is built. Each
 * entry also carries the functions that turn its value into text and back, taken from
 * ParameterText.
 */
#include "core/PluginProcessor.h"
#include "core/ParameterIds.h"
#include "core/ParameterText.h"
#include "dsp/ExactlyEqual.h"

// Records a parameter in layout order; its default is the live field's starting value.
float PluginProcessor::registerParameter (const juce::String& id, std::atomic<float>* liveField)
{
    // The id, field pointer and default lists grow together, so one index means the same parameter
    // in all three; adding to one alone would shift every later entry.
    parameterIds.add (id);
    liveFieldPointers.add (liveField);

    // Whatever the field holds at this moment becomes the default, so a live field's initial value
    // must lie inside the range given for its parameter.
    const float defaultValue = liveField->load();
    parameterDefaults.add (defaultValue);
    return defaultValue;
}

// A skew below 1 gives low values more of the control's travel: at 0.5, half the travel reaches a
// quarter of the range, since JUCE raises the position to the power 1 / skew.
void PluginProcessor::addFloatParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                                         const juce::String& id, const juce::String& name, std::atomic<float>* liveField,
                                         float minimum, float maximum, float step, float skew,
                                         ValueToText valueToText, TextToValue textToValue)
{
    const float defaultValue = registerParameter (id, liveField);

    auto attributes = juce::AudioParameterFloatAttributes()
                          .withStringFromValueFunction (std::move (valueToText))
                          .withValueFromStringFunction (std::move (textToValue));

    // The 1 is JUCE's version hint, the same for floats and switches. Audio Units order parameters
    // by it, so a different hint would move a parameter in the host's list.
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, juce::translate (name),
                                                             juce::NormalisableRange<float> (minimum, maximum, step, skew, false),
                                                             defaultValue, attributes));
}

// The text functions work on floats, as for the float parameters, so two lambdas adapt them: on
// and off go out as 1 and 0, and any number other than 0 read from text counts as on.
void PluginProcessor::addBoolParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                                        const juce::String& id, const juce::String& name, std::atomic<float>* liveField,
                                        ValueToText valueToText, TextToValue textToValue)
{
    const float defaultValue = registerParameter (id, liveField);

    auto attributes = juce::AudioParameterBoolAttributes()
                          // clang-format off
                          .withStringFromValueFunction ([f = std::move (valueToText)] (bool on, int length)
                                                        { return f (on ? 1.0f : 0.0f, length); })
                          .withValueFromStringFunction ([f = std::move (textToValue)] (const juce::String& text)
                                                        { return ! exactlyEqual (f (text), 0.0f); });
    // clang-format on

    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, juce::translate (name),
                                                            ! exactlyEqual (defaultValue, 0.0f), attributes));
}

// The calls must stay in the order of ParameterIds::inLayoutOrder. A new parameter needs its place
// in both, and numParameters has to grow with it.
juce::AudioProcessorValueTreeState::ParameterLayout PluginProcessor::createParameterLayout()
{
    using namespace ParameterText;

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    auto addFloat = [&] (const char* id, const char* name, std::atomic<float>& field, float minimum, float maximum,
                         // clang-format off
                         float step, float skew, ValueToText toText, TextToValue toValue)
    {
        // clang-format on
        addFloatParameter (layout, id, name, &field, minimum, maximum, step, skew, std::move (toText), std::move (toValue));
    };

    // clang-format off
    auto addSwitch = [&] (const char* id, const char* name, std::atomic<float>& field, ValueToText toText)
    {
        // clang-format on
        addBoolParameter (layout, id, name, &field, std::move (toText), readNumber);
    };

    // The blank text function leaves the host's value display empty, and the listener ignores
    // changes of this parameter.
    addSwitch (ParameterIds::dumpInfo, "InfoDump", liveDumpInfo, blank);
    addSwitch (ParameterIds::bypass, "Bypass SW", liveBypass, switchText);
    // parameterRanges holds minimum and maximum in pairs. applyFilterSettings scales the resonance
    // by this same pair, so new limits here keep the resonance scale intact.
    addFloat (ParameterIds::edgeAir, "Edge Air", liveEdgeAir, parameterRanges[0], parameterRanges[1], 0.001f, 0.5f, threeDecimals, readNumber);
    addFloat (ParameterIds::airFrequency, "Air", liveAirFrequency, parameterRanges[2], parameterRanges[3], 1.0f, 1.0f, kilohertz, readWithKiloSuffix);
    addFloat (ParameterIds::edgeDepth, "Edge Depth", liveEdgeDepth, parameterRanges[4], parameterRanges[5], 0.001f, 0.5f, threeDecimals, readNumber);
    addFloat (ParameterIds::depthFrequency, "Depth", liveDepthFrequency, parameterRanges[6], parameterRanges[7], 1.0f, 1.0f, hertz, readWithKiloSuffix);
    addFloat (ParameterIds::foundation, "Foundation", liveFoundation, 0.0f, 1.0f, 0.01f, 1.0f, percent, readPercent);
    // The skew of 0.75 puts the middle of the travel at about 0.397 instead of 0.5, and the fine
    // step keeps low settings distinct.
    addFloat (ParameterIds::highBloom, "High Bloom", liveHighBloom, 0.0f, 1.0f, 0.0001f, 0.75f, percentOneDecimal, readPercent);

    for (int band = 0; band < numBands; ++band)
    {
        // Entry 0 of the table is the low edge shelf, hence the + 1: band 0 reads entry 1 and is
        // named 125 Hz, band 11 reads entry 12 and is named 5600 Hz.
        const auto hz = juce::String (juce::roundToInt (bandFrequencies[(size_t) band + 1]));
        // The temporary name string lives until this whole call ends, so the raw pointer stays
        // valid while addFloat makes its own string from it.
        addFloat (ParameterIds::bandGains[(size_t) band], (hz + " Hz").toRawUTF8(), liveBandGains[band], 0.0f, 1.0f, 0.01f, 1.0f, percent, readPercent);
    }

    addSwitch (ParameterIds::split, "Split SW", liveSplit, switchText);
    addFloat (ParameterIds::blend, "Blend", liveBlend, 0.0f, 1.0f, 0.01f, 1.0f, percent, readPercent);
    // These four are independent switches to the host. Whichever is turned on last picks the
    // band-Q table in applyParameterValue.
    addSwitch (ParameterIds::modeA, "A", liveModeA, switchText);
    addSwitch (ParameterIds::modeB, "B", liveModeB, switchText);
    addSwitch (ParameterIds::modeC, "C", liveModeC, switchText);
    addSwitch (ParameterIds::modeRandom, "RND", liveModeRandom, switchText);
    addFloat (ParameterIds::deltaVol, "Delta Vol", liveDeltaVol, -12.0f, 12.0f, 0.1f, 1.0f, oneDecimal, readNumber);
    addFloat (ParameterIds::mainOut, "Main Out", liveMainOut, -12.0f, 12.0f, 0.1f, 1.0f, oneDecimal, readNumber);
    // The times are in milliseconds; applyDelayAndSaturationSettings turns them into samples.
    addFloat (ParameterIds::timeL, "Time L", liveTimeL, 0.0f, 99.0f, 0.1f, 1.0f, oneDecimal, readNumber);
    addFloat (ParameterIds::timeR, "Time R", liveTimeR, 0.0f, 99.0f, 0.1f, 1.0f, oneDecimal, readNumber);
    addSwitch (ParameterIds::floorNoise, "Floor Noise", liveFloorNoise, switchText);
    addFloat (ParameterIds::focus, "Focus", liveFocus, -100.0f, 100.0f, 1.0f, 1.0f, tilt, readNumber);

    for (int band = 0; band < numBands; ++band)
    {
        const auto hz = juce::String (juce::roundToInt (bandFrequencies[(size_t) band + 1]));
        addBoolParameter (layout, ParameterIds::bandMutes[(size_t) band], "M " + hz, &liveBandMutes[band], switchText, readNumber);
    }

    addSwitch (ParameterIds::oversampling, "OS SW", liveOversampling, switchText);
    addFloat (ParameterIds::oversamplingType, "OS Type", liveOversamplingType, 0.0f, 2.0f, 1.0f, 1.0f, twoDecimals, readNumber);
    addSwitch (ParameterIds::polarityFlip, "Polarity Flip", livePolarityFlip, switchText);
    addFloat (ParameterIds::density, "Density", liveDensity, 0.0f, 1.0f, 0.001f, 1.0f, percent, readPercent);
    addSwitch (ParameterIds::timeLOn, "Time L SW", liveTimeLOn, switchText);
    addSwitch (ParameterIds::timeROn, "Time R SW", liveTimeROn, switchText);
    // The step of 1 leaves the five whole positions 0 to 4, which txCutoff compares exactly and
    // txName uses as an index. A sixth position would need an entry in both.
    addFloat (ParameterIds::tx, "TX", liveTx, 0.0f, 4.0f, 1.0f, 1.0f, txName, readNumber);
    addSwitch (ParameterIds::airOn, "Air SW", liveAirOn, switchText);
    addSwitch (ParameterIds::depthOn, "Depth SW", liveDepthOn, switchText);
    addSwitch (ParameterIds::parDelta, "PAR/DELTA", liveParDelta, switchText);

    return layout;
}
