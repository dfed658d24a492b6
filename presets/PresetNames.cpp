#include "presets/PresetNames.h"
#include "core/Constants.h"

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
    name = name.trimCharactersAtEnd (". ");

    // A name its file cannot be written under is no name: refused like an empty one.
    return fitsPresetFileName (name) ? name : juce::String();
}

bool fitsPresetFileName (const juce::String& name)
{
    // The file systems' limit for one name: 255 bytes (Linux, macOS) or 255 UTF-16 units
    // (Windows), and a text never has more UTF-16 units than UTF-8 bytes.
    constexpr size_t maxFileNameBytes = 255;
    return name.getNumBytesAsUTF8() + presetExtension.getNumBytesAsUTF8() <= maxFileNameBytes;
}

bool isLegalPresetName (const juce::String& text)
{
    return text.isNotEmpty() && makeLegalPresetName (text) == text;
}
