#include "platform/FontFallback.h"

#if JUCE_LINUX || JUCE_BSD
#include <fontconfig/fontconfig.h>
#endif

namespace platform
{
#if JUCE_LINUX || JUCE_BSD
juce::String findFontFamilyCovering (const juce::String& text)
{
    if (FcInit() == FcFalse)
        return {};

    auto* characters = FcCharSetCreate();
    auto* pattern = FcPatternCreate();

    if (characters == nullptr || pattern == nullptr)
    {
        if (characters != nullptr)
            FcCharSetDestroy (characters);

        if (pattern != nullptr)
            FcPatternDestroy (pattern);

        return {};
    }

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); c > 0x20)
            FcCharSetAddChar (characters, (FcChar32) c);

    // The sans-serif face fontconfig ranks best for these characters.
    FcPatternAddString (pattern, FC_FAMILY, (const FcChar8*) "sans-serif");
    FcPatternAddCharSet (pattern, FC_CHARSET, characters);
    FcConfigSubstitute (nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute (pattern);

    juce::String family;
    FcResult result = FcResultNoMatch;

    if (auto* match = FcFontMatch (nullptr, pattern, &result))
    {
        FcCharSet* matchCharacters = nullptr;
        FcChar8* name = nullptr;

        // The best match need not hold every character; only one that does is of use.
        if (FcPatternGetCharSet (match, FC_CHARSET, 0, &matchCharacters) == FcResultMatch
            && FcCharSetIsSubset (characters, matchCharacters) == FcTrue
            && FcPatternGetString (match, FC_FAMILY, 0, &name) == FcResultMatch)
            family = juce::String::fromUTF8 ((const char*) name);

        FcPatternDestroy (match);
    }

    FcPatternDestroy (pattern);
    FcCharSetDestroy (characters);
    return family;
}
#else
juce::String findFontFamilyCovering (const juce::String&)
{
    // No font lookup by character on these systems yet: such text stays in the embedded face.
    return {};
}
#endif
} // namespace platform
