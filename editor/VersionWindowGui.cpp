/*
 * Draws a translucent rounded panel with the logo on the left and the product, build and host text
 * on the right. Sizes follow the component's current bounds, so the panel scales with it, and the
 * text is composed anew from the processor at each paint.
 */
#include "editor/VersionWindowGui.h"
#include "editor/EmbeddedResources.h"
#include "core/PluginProcessor.h"

VersionWindowGui::VersionWindowGui (PluginProcessor& p)
    : juce::AudioProcessorEditor (p), processor (&p)
{
    setSize (500, 250);
    logoImage = EmbeddedResources::logo();
}

VersionWindowGui::~VersionWindowGui() = default;

juce::String VersionWindowGui::composeText (const juce::String& wrapperType, const juce::String& operatingSystemName)
{
    // __DATE__ is the day this source file was compiled, not the day of linking. Seven characters
    // keep just the family name: "Windows 11" becomes "Windows".
    return pluginName + " v" + versionText
           + "\n\nBuild date: " + juce::String (__DATE__)
           + "\n\n" + wrapperType + " plug-in for " + operatingSystemName.substring (0, 7);
}

juce::String VersionWindowGui::getText() const
{
    return composeText (processor->hostWrapperType, processor->operatingSystemName);
}

void VersionWindowGui::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (juce::Colour (0xFF000000));
    g.setOpacity (0.8f);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, w * 0.02f);
    g.setOpacity (1.0f);

    // The font is 15 high at the design height of 250 and grows in proportion: 30 at a height of
    // 500.
    g.setFont (EmbeddedResources::makeFont (h * 15.0f / (float) designHeight));
    g.setColour (juce::Colour (0xFFFFFFFF));

    const auto side = w * 0.3f;

    if (logoImage.isValid())
        g.drawImage (logoImage, { w * 0.2f - side / 2.0f, h * 0.5f - side / 2.0f, side, side },
                     juce::RectanglePlacement::stretchToFit);

    // At 500 wide the logo spans x 25 to 175 and the text starts at 200, so they do not overlap.
    const int textWidth = juce::jmin (getWidth(), (int) (w * 0.6f));
    g.drawFittedText (getText(), getWidth() - textWidth, 0, textWidth, getHeight(),
                      juce::Justification::centredLeft, 10, 1.0f);
}
