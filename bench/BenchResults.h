#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Cost per stereo sample of each measured case, kept for the summary that main prints.
namespace bench
{
struct Result
{
    double nanosecondsPerSample = 0.0;
    double sampleRate = 48000.0;
};

// key: case name, then block size
inline std::map<std::string, std::map<int, Result>>& results()
{
    static std::map<std::string, std::map<int, Result>> all;
    return all;
}

// Runs body once per iteration over blocks of `block` stereo samples and records the cost.
template <typename Body>
void measure (benchmark::State& state, const std::string& name, int block, double rate, Body&& body)
{
    const auto start = std::chrono::steady_clock::now();

    for (auto _ : state)
        body();

    const double elapsed = std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count();
    const double samples = (double) state.iterations() * block;

    if (state.iterations() > 0)
        results()[name][block] = { elapsed / samples, rate };

    state.counters["ns_per_sample"] = benchmark::Counter (elapsed / samples);
    state.counters["realtime_x"] = benchmark::Counter (samples / rate, benchmark::Counter::kIsRate);
    state.SetItemsProcessed ((int64_t) samples);
}

// Work main runs after the last benchmark, before the toolkit's own statics go: fixtures kept
// across benchmarks (windows, temporary folders) are released here.
inline std::vector<std::function<void()>>& cleanups()
{
    static std::vector<std::function<void()>> all;
    return all;
}

constexpr int preparedBlock = 512;
const char* const referenceName = "reference: 26 toolkit biquads per channel";
} // namespace bench
