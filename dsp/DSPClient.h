#pragma once

class SampleRateRegistry;

namespace stk
{

// Root of the processing objects that share one sample-rate context. The registry is not
// owned and outlives every client.
class DSPClient
{
public:
    explicit DSPClient (SampleRateRegistry* sampleRateRegistry) noexcept : registry (sampleRateRegistry) {}
    virtual ~DSPClient() = 0;

    // Told by the registry after its rate changed; the registry already holds newRate.
    // clang-format off
    virtual void sampleRateChanged (double newRate, double oldRate) { (void) newRate; (void) oldRate; }
    // clang-format on

    SampleRateRegistry* getRegistry() const noexcept { return registry; }

protected:
    SampleRateRegistry* registry;
};

inline DSPClient::~DSPClient() = default;

} // namespace stk
