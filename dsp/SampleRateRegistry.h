#pragma once

#include <atomic>
#include <vector>

// clang-format off
namespace stk { class DSPClient; }
// clang-format on

// The sample-rate context shared by the processing objects of one processor instance.
// Written while preparing (audio stopped); read by the objects from any thread, hence the
// rate and the divisor are atomics. Clients are added and removed at construction and
// destruction only.
class SampleRateRegistry
{
public:
    SampleRateRegistry();

    void addClient (stk::DSPClient* client);
    void removeClient (stk::DSPClient* client);

    // Rates of 0 or less, and the rate already stored, change nothing and notify nobody.
    void setSampleRate (double newRate);
    void resetRateDivisor();

    // sampleRate / rateDivisor, with a divisor below 1 read as 1.
    double getEffectiveRate() const noexcept;

    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<int> rateDivisor { 1 };

    const std::vector<stk::DSPClient*>& getClients() const noexcept { return clients; }

private:
    std::vector<stk::DSPClient*> clients;
};
