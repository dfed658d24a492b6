#include <gtest/gtest.h>

#include <juce_gui_extra/juce_gui_extra.h>

#include "ManagerFixture.h"

namespace
{
    // One toolkit initialisation for the whole program, and a home folder of its own so that
    // nothing outside a test's temporary home ever reaches the real one.
    class ManagerEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            home = std::make_unique<TemporaryHome>();
            gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        }

        void TearDown() override
        {
            gui.reset();
            home.reset();
        }

    private:
        std::unique_ptr<TemporaryHome> home;
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    };

    const auto* const environment = ::testing::AddGlobalTestEnvironment (new ManagerEnvironment());
}
