#pragma once

#include <juce_core/juce_core.h>

// Value-to-text and text-to-value forms of the parameters. Typed texts are read by their
// leading number, so a shown text such as "ON" or "TX : Mid" reads back as 0.
namespace ParameterText
{
juce::String switchText (float value, int maximumLength);
juce::String blank (float value, int maximumLength);
juce::String threeDecimals (float value, int maximumLength);
juce::String kilohertz (float value, int maximumLength);
juce::String hertz (float value, int maximumLength);
juce::String percent (float value, int maximumLength);
juce::String percentOneDecimal (float value, int maximumLength);
juce::String oneDecimal (float value, int maximumLength);
juce::String twoDecimals (float value, int maximumLength);
juce::String tilt (float value, int maximumLength);
juce::String txName (float value, int maximumLength);

// A text that reads as "nan" reads as 0; "inf", "-inf" and numbers beyond the range
// ("1e40") go to the parameter, whose range clamps them to its ends.
float readNumber (const juce::String& text);
float readPercent (const juce::String& text);
// "12.5k" and "12.5K" read as 12500; any other text is read as it stands.
float readWithKiloSuffix (const juce::String& text);
} // namespace ParameterText
