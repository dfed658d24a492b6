#include "common/PrivateDisplay.h"
#include "common/TestEnvironment.h"

#include <memory>

namespace
{
// A display of the program's own (so the keyboard focus is never taken by a test running
// beside it), one temporary home and one toolkit initialisation for the whole program.
class BrowserEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        display = std::make_unique<testsupport::PrivateDisplay>();
        program.SetUp();
    }

    void TearDown() override
    {
        program.TearDown();
        display.reset();
    }

private:
    std::unique_ptr<testsupport::PrivateDisplay> display;
    testsupport::ProgramEnvironment program { true };
};

const auto* const environment = ::testing::AddGlobalTestEnvironment (new BrowserEnvironment());
} // namespace
