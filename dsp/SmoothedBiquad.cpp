/*
 * Runs a recursive filter section whose coefficients, for orders one and two, glide towards the
 * designed set sample by sample. setCoefficients only replaces the targets; process then compares
 * their order with the running one, clears the states through prepareState if it differs, and
 * picks the form to run. Smoothers, states and order carry over from block to block, so blocks
 * must be processed once each and in sequence. processSettledPair bypasses that choice, so its
 * caller has to check hasSettled on both sections first.
 */
#include "dsp/SmoothedBiquad.h"

#include <cmath>

namespace
{
// clang-format off
enum Working { wB0, wB1, wB2, wB3, wA1, wA2, wA3 };
// clang-format on

const double stateFloor = (double) 1e-8f;

// A state this small only decays towards denormals: it is kept as exactly zero.
double flushedState (double value) noexcept { return std::abs (value) <= stateFloor ? 0.0 : value; }

// One step of a second-order section in transposed direct form II; s0 and s1 are its states.
inline double secondOrderStep (double x, double& s0, double& s1,
                               double b0, double b1, double b2, double a1, double a2) noexcept
{
    // The order matters: y needs the old s0, and the new s0 needs the old s1, so s1 is written
    // last.
    const double y = b0 * x + s0;
    s0 = b1 * x - a1 * y + s1;
    s1 = b2 * x - a2 * y;
    return y;
}
} // namespace

SmoothedBiquad::SmoothedBiquad()
{
    coefficients.ensureStorageAllocated (reservedCoefficients);
    // Three values read as a first-order set b0, b1, a1, here a plain pass-through until a design
    // arrives.
    coefficients.add (1.0, 0.0, 0.0);

    // Room for the largest order the reserved coefficients can describe, so a change of order
    // while running never allocates.
    stateCapacity = (size_t) reservedCoefficients + 1;
    // The extra alignof bytes leave room for moving the pointer up to an aligned address without
    // running past the end of the block.
    stateMemory.allocate (stateCapacity * sizeof (double) + alignof (double), true);
    state = reinterpret_cast<double*> (juce::snapPointerToAlignment (stateMemory.get(), alignof (double)));

    smoothers[wB0].current = 1.0;
    prepareState();
}

void SmoothedBiquad::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The start values are written after each smoother's own prepare so that they are what
    // remains: b0 at 1 and the rest at 0, from which the section glides from pass-through into its
    // design.
    for (auto& smoother : smoothers)
    {
        smoother.prepare (spec);
        smoother.current = 0.0;
    }

    smoothers[wB0].current = 1.0;
    prepareState();
}

void SmoothedBiquad::setCoefficients (double b0, double b1, double b2, double a0, double a1, double a2)
{
    // Since a0 is divided out, it is not stored and a1 lands at index 3. With a0 = 2 and b0 = 1
    // the stored b0 is 0.5.
    const double factor = exactlyEqual (a0, 0.0) ? 0.0 : 1.0 / a0;

    // clearQuick keeps the allocated storage, so adding five values stays within the reserved
    // sixteen and does not allocate.
    coefficients.clearQuick();
    coefficients.add (b0 * factor, b1 * factor, b2 * factor, a1 * factor, a2 * factor);
}

void SmoothedBiquad::prepareState()
{
    // Five coefficients give (5 - 1) / 2 = order 2, three give order 1, one gives order 0.
    const size_t newOrder = orderOfCoefficients();

    if (newOrder != order)
    {
        // The floor of 3 keeps at least four slots, so reading the first two states is within
        // bounds even at order 0.
        const size_t needed = juce::jmax (order, newOrder, (size_t) 3) + 1;

        if (needed > stateCapacity)
        {
            stateCapacity = needed;
            stateMemory.allocate (stateCapacity * sizeof (double) + alignof (double), true);
            state = reinterpret_cast<double*> (juce::snapPointerToAlignment (stateMemory.get(), alignof (double)));
        }

        order = newOrder;
    }

    // States are cleared even when the order is unchanged; the smoothers are not touched here and
    // keep their current values.
    for (size_t i = 0; i < order; ++i)
        state[i] = 0.0;
}

bool SmoothedBiquad::hasSettled() const noexcept
{
    // The order can lag behind a new set until process runs, and six values would also count as
    // order 2, so both are checked.
    if (order != 2 || coefficients.size() != 5)
        return false;

    const double* targets = coefficients.begin();

    // The indices differ on purpose: the smoothers reserve a slot for b3, so a1 is smoother 4 but
    // target 3.
    return exactlyEqual (smoothers[wB0].current, targets[0]) && exactlyEqual (smoothers[wB1].current, targets[1])
           && exactlyEqual (smoothers[wB2].current, targets[2]) && exactlyEqual (smoothers[wA1].current, targets[3])
           && exactlyEqual (smoothers[wA2].current, targets[4]);
}

void SmoothedBiquad::processSettledPair (SmoothedBiquad& leftSection, SmoothedBiquad& rightSection,
                                         double* left, double* right, int numSamples) noexcept
{
    // Both sections must be second order and settled, as nothing is checked here: five
    // coefficients and two states are read straight away. The smoothers are not advanced.
    const double* l = leftSection.coefficients.begin();
    const double* r = rightSection.coefficients.begin();
    const double lb0 = l[0], lb1 = l[1], lb2 = l[2], la1 = l[3], la2 = l[4];
    const double rb0 = r[0], rb1 = r[1], rb2 = r[2], ra1 = r[3], ra2 = r[4];
    double ls0 = leftSection.state[0], ls1 = leftSection.state[1];
    double rs0 = rightSection.state[0], rs1 = rightSection.state[1];

    for (int i = 0; i < numSamples; ++i)
    {
        left[i] = secondOrderStep (left[i], ls0, ls1, lb0, lb1, lb2, la1, la2);
        right[i] = secondOrderStep (right[i], rs0, rs1, rb0, rb1, rb2, ra1, ra2);
    }

    // Flushing once per block keeps the test out of the sample loop. A state of 5e-9 becomes 0,
    // one of 2e-8 stays.
    leftSection.state[0] = flushedState (ls0);
    leftSection.state[1] = flushedState (ls1);
    rightSection.state[0] = flushedState (rs0);
    rightSection.state[1] = flushedState (rs1);
}

void SmoothedBiquad::process (const double* input, double* output, int numSamples, const double* targets) noexcept
{
    // A redesign of the same order keeps the states, so the sound continues; a different order
    // gives the states another meaning, so they start again from zero.
    if (order != orderOfCoefficients())
        prepareState();

    // hasSettled compares with the section's own coefficients, so its answer counts only when
    // targets points at that same array.
    if (order == 2 && targets == coefficients.begin() && hasSettled())
        processSettledSecondOrder (input, output, numSamples, targets);
    else if (order == 2)
        processSecondOrder (input, output, numSamples, targets);
    else if (order == 1)
        processFirstOrder (input, output, numSamples, targets);
    else
        processAnyOrder (input, output, numSamples, targets);
}

void SmoothedBiquad::processSettledSecondOrder (const double* input, double* output, int numSamples,
                                                const double* targets) noexcept
{
    // A smoother on its target stays there, so the working coefficients are the targets.
    double s0 = state[0], s1 = state[1];
    const double cb0 = targets[0], cb1 = targets[1], cb2 = targets[2], ca1 = targets[3], ca2 = targets[4];

    for (int i = 0; i < numSamples; ++i)
        output[i] = secondOrderStep (input[i], s0, s1, cb0, cb1, cb2, ca1, ca2);

    state[0] = flushedState (s0);
    state[1] = flushedState (s1);
}

void SmoothedBiquad::processSecondOrder (const double* input, double* output, int numSamples,
                                         const double* targets) noexcept
{
    double s0 = state[0], s1 = state[1];
    auto& b0 = smoothers[wB0];
    auto& b1 = smoothers[wB1];
    auto& b2 = smoothers[wB2];
    auto& a1 = smoothers[wA1];
    auto& a2 = smoothers[wA2];

    for (int i = 0; i < numSamples; ++i)
    {
        // Each smoother must advance exactly once per sample, or that coefficient would lag behind
        // the others on its way to the target.
        const double cb0 = b0.getNextValue (targets[0]);
        const double cb1 = b1.getNextValue (targets[1]);
        const double cb2 = b2.getNextValue (targets[2]);
        const double ca1 = a1.getNextValue (targets[3]);
        const double ca2 = a2.getNextValue (targets[4]);

        output[i] = secondOrderStep (input[i], s0, s1, cb0, cb1, cb2, ca1, ca2);
    }

    state[0] = flushedState (s0);
    state[1] = flushedState (s1);
}

void SmoothedBiquad::processFirstOrder (const double* input, double* output, int numSamples,
                                        const double* targets) noexcept
{
    // In a first-order set a1 sits at index 2, yet it uses the same smoother as a second-order a1.
    // The b2 and a2 smoothers stand still here, so a later change to order 2 starts from the
    // values they last held.
    double s0 = state[0];
    auto& b0 = smoothers[wB0];
    auto& b1 = smoothers[wB1];
    auto& a1 = smoothers[wA1];

    for (int i = 0; i < numSamples; ++i)
    {
        const double cb0 = b0.getNextValue (targets[0]);
        const double cb1 = b1.getNextValue (targets[1]);
        const double ca1 = a1.getNextValue (targets[2]);

        const double x = input[i];
        const double y = cb0 * x + s0;
        s0 = cb1 * x - ca1 * y;
        output[i] = y;
    }

    state[0] = flushedState (s0);
}

// Other orders never run in this plug-in: a plain transposed direct form on the targets.
void SmoothedBiquad::processAnyOrder (const double* input, double* output, int numSamples,
                                      const double* targets) noexcept
{
    // For n = 3 the targets are b0 to b3 at 0 to 3 and a1 to a3 at 4 to 6, hence the offset n + j
    // + 1 for the feedback terms.
    const size_t n = order;

    for (int i = 0; i < numSamples; ++i)
    {
        const double x = input[i];
        const double y = targets[0] * x + (n > 0 ? state[0] : 0.0);

        // Going upwards lets each state read its neighbour before that one is overwritten. The
        // bound is j + 1 < n because n - 1 would wrap around at order 0.
        for (size_t j = 0; j + 1 < n; ++j)
            state[j] = targets[j + 1] * x - targets[n + j + 1] * y + state[j + 1];

        // The last state has no neighbour to add, so it is handled apart from the loop.
        if (n > 0)
            state[n - 1] = targets[n] * x - targets[2 * n] * y;

        output[i] = y;
    }

    for (size_t j = 0; j < n; ++j)
        state[j] = flushedState (state[j]);
}
