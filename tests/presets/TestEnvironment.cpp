#include "common/TestEnvironment.h"

namespace
{
// One toolkit initialisation for the whole program, and a home folder of its own so that
// nothing outside a test's temporary home ever reaches the real one.
const auto* const environment = ::testing::AddGlobalTestEnvironment (new testsupport::ProgramEnvironment (true));
} // namespace
