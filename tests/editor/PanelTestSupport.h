#pragma once

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include "core/PluginProcessor.h"
#include "editor/PluginEditor.h"
#include "editor/PluginGUI.h"

#include "common/Display.h"
#include "common/MessageLoop.h"
#include "common/TemporaryHome.h"

#include <memory>
#include <optional>

namespace paneltest
{
using testsupport::hasDisplay;
using testsupport::pumpMessages;
using testsupport::TemporaryHome;
using testsupport::tolerateXErrors;

// A desktop of a known size and no pointer, so size rules do not depend on the machine.
inline PluginEditor::Environment fixedEnvironment (juce::Rectangle<int> displayArea = { 0, 0, 1920, 1040 })
{
    PluginEditor::Environment env;
    env.displayUserArea = [displayArea] { return displayArea; };
    env.mousePosition = []() -> std::optional<juce::Point<int>> { return std::nullopt; };
    return env;
}

inline float parameterValue (PluginProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

inline void setParameter (PluginProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// One processor in a temporary home, as the host would make it.
class ProcessorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = std::make_unique<TemporaryHome>();
        processor = std::make_unique<PluginProcessor>();
    }

    void TearDown() override
    {
        processor.reset();
        home.reset();
        juce::ModifierKeys::currentModifiers = {};
    }

    juce::File presetsFolder() const { return processor->presetFolder.presetsFolder; }

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<PluginProcessor> processor;
};
} // namespace paneltest
