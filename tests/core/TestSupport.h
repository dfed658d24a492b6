#pragma once

#include <gtest/gtest.h>
#include "common/ProcessorHelpers.h"
#include "common/TemporaryHome.h"
#include "core/PluginProcessor.h"

#include <cstdlib>
#include <memory>

// Every test of this folder runs with $HOME in a scratch folder, so the presets folder that
// non-AAX processors write lives there and the user's real documents are never touched.
class ScratchHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        home = testsupport::makeUniqueTemporaryFolder ("q482-core-tests-");
        testsupport::setEnvironmentVariable ("HOME", home.getFullPathName().toRawUTF8());
        testsupport::clearScratchCommonDocuments();
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        gui.reset();
        home.deleteRecursively();
        testsupport::clearScratchCommonDocuments();
    }

    static juce::File presetsFolder()
    {
#if JUCE_WINDOWS
        return testsupport::commonPresetsFolder();
#else
        return juce::File ("~").getChildFile ("Documents/Vantorel/Q482 Zentha/Presets");
#endif
    }

    juce::File home;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

using testsupport::makeProcessor;
using testsupport::setParameter;

// The state chunk the processor gives a host.
inline juce::MemoryBlock chunkOf (PluginProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

inline std::unique_ptr<PluginProcessor> makeAaxProcessor()
{
    return makeProcessor (juce::AudioProcessor::wrapperType_AAX);
}
