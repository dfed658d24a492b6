// The audio systems the Standalone can play through: its audio settings offer what the
// toolkit's device manager, built into the plug-in's shared code, creates.

#include <gtest/gtest.h>

#include <juce_audio_devices/juce_audio_devices.h>

#if JUCE_LINUX
TEST (StandaloneAudioSystems, OffersAlsaAndJack)
{
    juce::AudioDeviceManager deviceManager;
    juce::OwnedArray<juce::AudioIODeviceType> types;
    deviceManager.createAudioDeviceTypes (types);

    juce::StringArray names;
    for (auto* type : types)
        names.add (type->getTypeName());

    EXPECT_TRUE (names.contains ("ALSA")) << names.joinIntoString (", ");
    EXPECT_TRUE (names.contains ("JACK")) << names.joinIntoString (", ");
}
#endif
