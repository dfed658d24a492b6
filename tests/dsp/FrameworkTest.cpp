/*
 * Drives a sample-rate registry through duplicate registration, ignored rates and removal, while
 * clients record what they were told. They share one log, so the test can check order across
 * clients as well as counts. A one-pole low-pass made with such a registry is then stepped before
 * and after its coefficient is set.
 */
#include "dsp/DSPClient.h"
#include "dsp/OnePoleLP.h"
#include "dsp/SampleRateRegistry.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
struct RecordingClient : stk::DSPClient
{
    RecordingClient (SampleRateRegistry* r, std::vector<std::pair<int, std::pair<double, double>>>& calls, int id)
        : stk::DSPClient (r), log (calls), identity (id) {}

    void sampleRateChanged (double newRate, double oldRate) override { log.push_back ({ identity, { newRate, oldRate } }); }

    // Held by reference, so the vector has to outlive the client; the test declares it first.
    std::vector<std::pair<int, std::pair<double, double>>>& log;
    int identity;
};
} // namespace

TEST (SampleRateRegistry, NotifiesEachClientOnceInOrderOnRealChanges)
{
    SampleRateRegistry registry;
    std::vector<std::pair<int, std::pair<double, double>>> calls;
    RecordingClient first (&registry, calls, 1), second (&registry, calls, 2);

    registry.addClient (&first);
    registry.addClient (&second);
    registry.addClient (&first);
    registry.removeClient (nullptr);
    EXPECT_EQ (registry.getClients().size(), 2u);

    // 44100 is ignored because it is already the current rate, the other two because they are not
    // positive.
    for (double ignored : { 0.0, -48000.0, 44100.0 })
        registry.setSampleRate (ignored);
    EXPECT_TRUE (calls.empty());
    EXPECT_EQ (registry.sampleRate.load(), 44100.0);

    registry.setSampleRate (48000.0);
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[0].first, 1);
    EXPECT_EQ (calls[1].first, 2);
    EXPECT_EQ (calls[0].second, std::make_pair (48000.0, 44100.0));

    registry.removeClient (&first);
    registry.setSampleRate (96000.0);
    ASSERT_EQ (calls.size(), 3u);
    EXPECT_EQ (calls[2].first, 2);

    registry.rateDivisor = 4;
    EXPECT_EQ (registry.getEffectiveRate(), 24000.0);
    registry.resetRateDivisor();
    EXPECT_EQ (registry.rateDivisor.load(), 1);
}

TEST (OnePoleLP, FreshUnitHoldsItsStateUntilTheOwnerSetsTheCoefficient)
{
    SampleRateRegistry registry;
    OnePoleLP lp (&registry);

    // With the state at 0 and no coefficient set, the input has no influence, not even 100.
    for (float x : { 1.0f, -5.0f, 100.0f })
        EXPECT_EQ (lp.step (x), 0.0f);

    lp.a = OnePoleLP::coefficientFor (10.0, 48000.0);
    EXPECT_GT (lp.step (1.0f), 0.0f);
}
