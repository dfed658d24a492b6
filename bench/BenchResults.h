#pragma once

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Cost per stereo sample of each measured case, kept for the summary that main prints. The
// figures are CPU time, one per repetition; the reporter in BenchMain.cpp fills them in.
namespace bench
{
struct Result
{
    std::vector<double> cpuNanosecondsPerSample; // one per repetition
    std::vector<double> referenceRatios; // per repetition: its time over the reference's run just after it
    double sampleRate = 48000.0;
};

// key: case name, then block size
inline std::map<std::string, std::map<int, Result>>& results()
{
    static std::map<std::string, std::map<int, Result>> all;
    return all;
}

// Case names in the order they first ran, for the summary.
inline std::vector<std::string>& caseOrder()
{
    static std::vector<std::string> names;
    return names;
}

// Runs body once per iteration over blocks of `block` stereo samples. The case's name is the
// run's label and its block a counter, so the reporter can file each repetition's CPU time.
template <typename Body>
void measure (benchmark::State& state, const std::string& name, int block, double rate, Body&& body)
{
    for (auto _ : state)
        body();

    const double samples = (double) state.iterations() * block;
    if (results().count (name) == 0)
        caseOrder().push_back (name);

    results()[name][block].sampleRate = rate;

    state.SetLabel (name);
    state.counters["block"] = benchmark::Counter ((double) block);
    // Rates are divided by the CPU time: seconds of CPU per 1e9 stereo samples (nanoseconds per
    // sample), and audio seconds
    // processed per CPU second.
    state.counters["cpu_per_Gsample"] = benchmark::Counter (samples * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_x"] = benchmark::Counter (samples / rate, benchmark::Counter::kIsRate);
    state.SetItemsProcessed ((int64_t) samples);
}

// A benchmark family that main registers and runs itself, one instance and one repetition at a
// time. The last argument of each argument list is the block size.
struct Family
{
    std::string name;
    void (*function) (benchmark::State&) = nullptr;
    std::vector<std::vector<int64_t>> argumentLists;
    benchmark::TimeUnit unit = benchmark::kNanosecond;
};

// The cases set against the reference bank. Each repetition of each case is followed at once by
// one of the reference at the same block, so the ratio of the two compares timings taken under
// the same load; a reference timed apart from the cases drifts with whatever else the machine
// does in between.
inline std::vector<Family>& comparedFamilies()
{
    static std::vector<Family> all;
    return all;
}

inline Family& referenceFamily()
{
    static Family reference;
    return reference;
}

// Every combination of one value from each list, in the order Google Benchmark's ArgsProduct
// gives them.
inline std::vector<std::vector<int64_t>> argumentProduct (const std::vector<std::vector<int64_t>>& lists)
{
    std::vector<std::vector<int64_t>> product { {} };

    for (const auto& list : lists)
    {
        std::vector<std::vector<int64_t>> longer;

        for (const auto& start : product)
            for (const auto value : list)
            {
                longer.push_back (start);
                longer.back().push_back (value);
            }

        product = std::move (longer);
    }

    return product;
}

// For a namespace-scope initialiser in the file that defines the case.
inline bool compareWithReference (Family family)
{
    comparedFamilies().push_back (std::move (family));
    return true;
}

// Work main runs after the last benchmark, before the toolkit's own statics go: fixtures kept
// across benchmarks (windows, temporary folders) are released here.
inline std::vector<std::function<void()>>& cleanups()
{
    static std::vector<std::function<void()>> all;
    return all;
}

// Stored noise that the cases copy a block of into their working buffer before each block, so
// every case, the reference as well, times the same copy and no generation of input.
struct StoredNoise
{
    // Sixteen blocks of uniform noise at half scale, so consecutive blocks differ.
    StoredNoise (int blockSize, int seed) : block (blockSize), noise (2, 16 * blockSize)
    {
        juce::Random random (seed);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < noise.getNumSamples(); ++i)
                noise.setSample (c, i, 0.5 * (2.0 * random.nextDouble() - 1.0));
    }

    // The next block of stored noise into the first block samples of both channels of target.
    template <typename Buffer>
    void copyNextBlockInto (Buffer& target)
    {
        for (int c = 0; c < 2; ++c)
            target.copyFrom (c, 0, noise, c, position, block);

        position = (position + block) % noise.getNumSamples();
    }

    int block;
    int position = 0;
    juce::AudioBuffer<double> noise;
};

constexpr int preparedBlock = 512;
const char* const referenceName = "reference: 26 toolkit biquads per channel";
} // namespace bench
