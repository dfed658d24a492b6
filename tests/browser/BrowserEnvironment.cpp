#include "common/TestEnvironment.h"

namespace
{
    // One toolkit initialisation and one temporary home for the whole program.
    const auto* const environment = ::testing::AddGlobalTestEnvironment (new testsupport::ProgramEnvironment (true));
}
