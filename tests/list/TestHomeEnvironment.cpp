#include "common/TestEnvironment.h"

namespace
{
    // Keeps the whole test program away from the real home folder, also in code that runs
    // outside a test's own temporary home.
    const auto* const homeEnvironment = ::testing::AddGlobalTestEnvironment (new testsupport::ProgramEnvironment (false));
}
