#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace platform
{
// Bounds for text that comes from outside (host chunks, preset and settings files).
struct XmlLimits
{
    size_t maxBytes = (size_t) 16 << 20;
    int maxDepth = 32;
    int maxElements = 200000;
    int maxAttributesPerElement = 64;
};

// Parses XML text read from outside: numBytes bytes of UTF-8, ending early at the first zero
// byte. The toolkit's parser expands DTD entities recursively, recurses once per nesting level
// and reads past the end of some truncated texts, so the text must first pass a strict,
// non-recursive check: valid UTF-8, no DOCTYPE or processing instruction after the
// declaration, only the predefined and numeric character references, matching tags, no repeated attribute, at most
// the given depth, element and attribute counts, and nothing but white space and comments
// after the root. Anything else gives nullptr; nothing here throws.
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const void* utf8, size_t numBytes,
                                                     const XmlLimits& limits = {});

// The same for text already in a string.
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text,
                                                     const XmlLimits& limits = {});

// The check alone: true when the text is in the accepted form.
bool isAcceptableXmlText (const char* utf8, size_t numBytes, const XmlLimits& limits = {});
} // namespace platform
