#pragma once

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "common/TemporaryHome.h"

#include <memory>

namespace testsupport
{
// For the whole test program: a temporary home, so nothing outside a test's own fixture
// reaches the real one, and (when asked) one toolkit initialisation for the GUI classes.
// A suite registers it once:
//     const auto* const env = ::testing::AddGlobalTestEnvironment (new testsupport::ProgramEnvironment (true));
class ProgramEnvironment : public ::testing::Environment
{
public:
    explicit ProgramEnvironment (bool withToolkit) : toolkitWanted (withToolkit) {}

    void SetUp() override
    {
        home = std::make_unique<TemporaryHome> ("q482-program-home-");

        if (toolkitWanted)
            toolkit = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        toolkit.reset();
        home.reset();
    }

private:
    const bool toolkitWanted;
    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> toolkit;
};
} // namespace testsupport
