#pragma once

#include <juce_graphics/juce_graphics.h>

namespace LAFs
{
// The box a look draws its image into, in the component's coordinates.
struct ImageBox
{
    float centreX = 0.0f, centreY = 0.0f;
    float width = 0.0f, height = 0.0f;
};

// A centre or box width not above 0 takes the default: the middle of the component, the
// whole component.
inline ImageBox imageBoxFor (float componentWidth, float componentHeight,
                             float boxWidth, float boxHeight, float centreX, float centreY) noexcept
{
    ImageBox box;
    box.centreX = centreX > 0.0f ? centreX : componentWidth * 0.5f;
    box.centreY = centreY > 0.0f ? centreY : componentHeight * 0.5f;
    box.width = boxWidth > 0.0f ? boxWidth : componentWidth;
    box.height = boxWidth > 0.0f ? boxHeight : componentHeight;
    return box;
}

// Where a look (ButtonLAF, SliderLAF) draws its image: both keep the same public fields, and
// the image is attached to the new size at the next paint.
template <typename Look>
void placeLookImage (Look& look, float width, float height, float boxW, float boxH, float centreX, float centreY) noexcept
{
    look.componentWidth = width;
    look.componentHeight = height;
    look.imageBox = imageBoxFor (width, height, boxW, boxH, centreX, centreY);
    look.attachPending = true;
}

// Appends the frames of a vertical strip, top first, each frameCount-th of its height; adds
// nothing when the strip is invalid or shorter than frameCount rows.
inline void appendStripFrames (const juce::Image& strip, int frameCount, juce::Array<juce::Image>& frames)
{
    if (! strip.isValid() || frameCount <= 0)
        return;

    const int frameHeight = strip.getHeight() / frameCount;

    if (frameHeight <= 0)
        return;

    for (int i = 0; i < frameCount; ++i)
        frames.add (strip.getClippedImage ({ 0, i * frameHeight, strip.getWidth(), frameHeight }));
}
} // namespace LAFs
