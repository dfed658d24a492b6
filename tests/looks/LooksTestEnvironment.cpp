#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
    // One toolkit GUI runtime for the whole program: looks, timers and the image cache need it.
    class GuiEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override      { gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
        void TearDown() override   { gui.reset(); }

    private:
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    };

    const auto* const guiEnvironment = ::testing::AddGlobalTestEnvironment (new GuiEnvironment());
}
