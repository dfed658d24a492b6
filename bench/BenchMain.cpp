#include "BenchResults.h"

#include <cstdio>

// Google Benchmark's own report, then per case and block size: the cost per stereo sample,
// the real-time factor at the case's rate and the ratio to the reference bank.
int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();

    for (const auto& cleanup : bench::cleanups())
        cleanup();

    benchmark::Shutdown();

    const auto& all = bench::results();
    const auto reference = all.find (bench::referenceName);

    std::printf ("\n%-44s %6s %14s %14s %12s\n", "case", "block", "ns/sample", "real-time x", "x reference");

    for (const auto& [name, byBlock] : all)
    {
        for (const auto& [block, result] : byBlock)
        {
            double ratio = 0.0;
            if (reference != all.end())
                if (const auto match = reference->second.find (block); match != reference->second.end())
                    ratio = result.nanosecondsPerSample / match->second.nanosecondsPerSample;

            // A stereo sample at rate r must take under 1e9 / r ns to keep up.
            const double realtime = (1.0e9 / result.sampleRate) / result.nanosecondsPerSample;
            std::printf ("%-44s %6d %14.2f %14.1f %12.2f\n", name.c_str(), block, result.nanosecondsPerSample, realtime, ratio);
        }
    }

    return 0;
}
