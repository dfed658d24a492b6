#include <gtest/gtest.h>

#include "TemporaryHome.h"

#include <memory>

namespace
{
    // Keeps the whole test program away from the real home folder, also in code that runs
    // outside a test's own temporary home.
    class HomeEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override      { home = std::make_unique<TemporaryHome>(); }
        void TearDown() override   { home.reset(); }

    private:
        std::unique_ptr<TemporaryHome> home;
    };

    const auto* const homeEnvironment = ::testing::AddGlobalTestEnvironment (new HomeEnvironment());
}
