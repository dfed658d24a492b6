#pragma once

#include "core/Constants.h"

#include <array>

// One design of the whole band bank: the normalised second-order sets (b0, b1, b2, a1, a2)
// of stage A and stage B of every band, as the toolkit's IIR coefficients hold them.
struct BandCoefficientSets
{
    using Section = std::array<double, 5>;

    std::array<Section, numBands> stageA {};
    std::array<Section, numBands> stageB {};
};
