#pragma once

#include <gtest/gtest.h>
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

inline std::unique_ptr<PluginProcessor> makeProcessor (juce::AudioProcessor::WrapperType type)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    return std::make_unique<PluginProcessor>();
}

inline std::unique_ptr<PluginProcessor> makeAaxProcessor()
{
    return makeProcessor (juce::AudioProcessor::wrapperType_AAX);
}

inline void setParameter (PluginProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}
