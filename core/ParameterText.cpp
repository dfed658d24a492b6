/*
 * Turns parameter values into the text a host shows, and typed text back into values. The writers
 * ignore the length argument. The readers all build on readNumber and pass their result through
 * numberOrZero, so none returns NaN.
 */
#include "core/ParameterText.h"
#include "dsp/ExactlyEqual.h"

#include <cmath>

namespace ParameterText
{
// Only "nan" is refused: it would pass the toolkit's range clamp unchanged. Infinities and
// numbers beyond the range ("inf", "1e40") are clamped to the range's end by the toolkit.
static float numberOrZero (float value) noexcept
{
    return std::isnan (value) ? 0.0f : value;
}

// clang-format off
juce::String switchText (float value, int)       { return value > 0.5f ? "ON" : "OFF"; }
juce::String blank (float, int)                  { return {}; }
juce::String threeDecimals (float value, int)    { return juce::String ((double) value, 3); }
juce::String hertz (float value, int)            { return juce::String ((double) value, 0) + " Hz"; }
juce::String oneDecimal (float value, int)       { return juce::String ((double) value, 1); }
juce::String twoDecimals (float value, int)      { return juce::String ((double) value, 2); }
// clang-format on

juce::String kilohertz (float value, int)
{
    const float kHz = value / 1000.0f;
    return juce::String ((double) kHz, 1) + " kHz";
}

juce::String percent (float value, int)
{
    // 0.25 becomes 25, followed by two spaces.
    const float scaled = value * 100.0f;
    return juce::String ((double) scaled, 0) + "  ";
}

juce::String percentOneDecimal (float value, int)
{
    const float scaled = value * 100.0f;
    return juce::String ((double) scaled, 1) + "  ";
}

juce::String tilt (float value, int)
{
    // Zero is handled first, because the sign test below would label it L.
    if (exactlyEqual (value, 0.0f))
        return "C";

    return (value > 0.0f ? "H " : "L ") + juce::String ((double) value, 0);
}

juce::String txName (float value, int)
{
    static const char* const names[] { "TX : Low", "TX : LM", "TX : Mid", "TX : MH", "TX : High" };

    // NaN and the infinities have no meaningful integer rounding, so they take the first name
    // before an index is formed.
    if (! std::isfinite (value))
        return names[0];

    // 2.6 picks entry 3, and 7 is held at entry 4, so the index stays inside the table.
    return names[juce::jlimit (0, 4, juce::roundToInt (value))];
}

float readNumber (const juce::String& text)
{
    // Text after the number is ignored, and text without a leading number reads as 0.
    return numberOrZero (text.getFloatValue());
}

float readPercent (const juce::String& text)
{
    return numberOrZero (readNumber (text) / 100.0f);
}

float readWithKiloSuffix (const juce::String& text)
{
    // A final k multiplies by a thousand: 7.6k reads as 7600, while 7600 is taken as it stands.
    const auto last = text.getLastCharacter();

    if (last == 'k' || last == 'K')
        return numberOrZero (readNumber (text.dropLastCharacters (1)) * 1000.0f);

    return readNumber (text);
}
} // namespace ParameterText
