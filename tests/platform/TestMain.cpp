/*
 * Registers a scratch-home environment with GoogleTest before any test runs.
 */
#include "core/TestSupport.h"

static const auto* const scratchHome = ::testing::AddGlobalTestEnvironment (new ScratchHomeEnvironment());
