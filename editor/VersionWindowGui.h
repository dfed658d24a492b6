#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PluginProcessor;

// The About panel: logo, product and version, build date, host format and operating system.
// The editor owns it, shows it over a blurred snapshot and closes it on any click.
class VersionWindowGui : public juce::AudioProcessorEditor
{
public:
    explicit VersionWindowGui (PluginProcessor& processor);
    ~VersionWindowGui() override;

    void paint (juce::Graphics& g) override;

    // The text the panel draws, from the processor's current wrapper and operating-system texts.
    juce::String getText() const;
    static juce::String composeText (const juce::String& wrapperType, const juce::String& operatingSystemName);

    int showRequested = 0; // 1 while the panel is wanted
    int appliedState = -1; // the showRequested value last applied by the editor's timer
    int designHeight = 250;
    PluginProcessor* processor;
    juce::Image logoImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionWindowGui)
};
