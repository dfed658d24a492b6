/*
 * Holds the shared rate and tells the registered clients when it changes. The client list has no
 * lock, so adding, removing and setting the rate must not overlap; only the two atomics may be
 * read meanwhile.
 */
#include "dsp/SampleRateRegistry.h"
#include "dsp/DSPClient.h"
#include "dsp/ExactlyEqual.h"

#include <algorithm>

SampleRateRegistry::SampleRateRegistry()
{
    clients.reserve (8);
}

void SampleRateRegistry::addClient (stk::DSPClient* client)
{
    // A client added twice is still listed once, so it gets one call per change and one removal is
    // enough.
    if (std::find (clients.begin(), clients.end(), client) == clients.end())
        clients.push_back (client);
}

void SampleRateRegistry::removeClient (stk::DSPClient* client)
{
    const auto found = std::find (clients.begin(), clients.end(), client);

    if (found != clients.end())
        clients.erase (found);
}

void SampleRateRegistry::setSampleRate (double newRate)
{
    const double oldRate = sampleRate.load();

    // The negated comparison also turns away NaN, which newRate <= 0.0 would let through.
    if (! (newRate > 0.0) || exactlyEqual (newRate, oldRate))
        return;

    // Stored before the walk, so a client that reads the registry during its callback already
    // finds the new rate.
    sampleRate.store (newRate);

    // By index, so a client that unregisters while being told cannot invalidate the walk.
    for (size_t i = 0; i < clients.size(); ++i)
        clients[i]->sampleRateChanged (newRate, oldRate);
}

void SampleRateRegistry::resetRateDivisor()
{
    if (rateDivisor.load() != 1)
        rateDivisor.store (1);
}

double SampleRateRegistry::getEffectiveRate() const noexcept
{
    const int divisor = rateDivisor.load (std::memory_order_relaxed);
    return sampleRate.load (std::memory_order_relaxed) / (double) (divisor < 1 ? 1 : divisor);
}
