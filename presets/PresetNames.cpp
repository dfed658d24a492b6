#include "presets/PresetNames.h"

namespace
{
bool isControlCharacter (juce::juce_wchar c) noexcept
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

juce::String withoutControlCharacters (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (! isControlCharacter (c))
            result << juce::String::charToString (c);
    }

    return result;
}
} // namespace

juce::String makeLegalPresetName (const juce::String& text)
{
    auto name = withoutControlCharacters (text).trim();
    name = juce::File::createLegalFileName (name);
    name = name.trimCharactersAtStart (". ");
    return name.trimCharactersAtEnd (". ");
}

bool isLegalPresetName (const juce::String& text)
{
    return text.isNotEmpty() && makeLegalPresetName (text) == text;
}
