#include "PanelTestSupport.h"
#include "common/TestEnvironment.h"

namespace
{
// One toolkit initialisation and one temporary home for the whole program, so nothing a test
// leaves behind (caches, timers, a "Default" preset) reaches the real home folder.
const auto* const panelEnvironment = ::testing::AddGlobalTestEnvironment (new testsupport::ProgramEnvironment (true));
} // namespace
