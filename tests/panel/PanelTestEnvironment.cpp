#include "PanelTestSupport.h"

namespace
{
// One toolkit initialisation and one temporary home for the whole program, so nothing a test
// leaves behind (caches, timers, a "Default" preset) reaches the real home folder.
class PanelEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        home = std::make_unique<paneltest::TemporaryHome>();
        toolkit = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        toolkit.reset();
        home.reset();
    }

private:
    std::unique_ptr<paneltest::TemporaryHome> home;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> toolkit;
};

const auto* const panelEnvironment = ::testing::AddGlobalTestEnvironment (new PanelEnvironment());
} // namespace
