#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// A fuzz input as the text of a state chunk: "VC2!", the text's length, the text, a zero byte.
inline juce::MemoryBlock chunkAround (const uint8_t* text, size_t size)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) size);
    out.write (text, size);
    out.writeByte (0);
    return out.getMemoryBlock();
}
