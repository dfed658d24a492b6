#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// The family of an installed font with glyphs for the visible characters of the text, for
// text the embedded typeface cannot draw; empty when the system knows none.
juce::String findFontFamilyCovering (const juce::String& text);
} // namespace platform
