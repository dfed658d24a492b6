#pragma once

#include <juce_graphics/juce_graphics.h>

// A plain font of the default typeface at the given height, in a form both toolkit
// generations accept without deprecation warnings.
inline juce::Font makeBrowserFont (float height)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (height));
#else
    return juce::Font (height);
#endif
}
