#include "BenchResults.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// The console report, and each repetition's CPU time per stereo sample filed by case and block.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            const auto block = run.counters.find ("block");

            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0 || block == run.counters.end())
                continue;

            const double samples = (double) run.iterations * block->second.value;
            bench::results()[run.report_label][(int) block->second.value].cpuNanosecondsPerSample.push_back (run.cpu_accumulated_time * 1.0e9 / samples);
        }

        ConsoleReporter::ReportRuns (runs);
    }
};

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

double best (const std::vector<double>& values) { return *std::min_element (values.begin(), values.end()); }
} // namespace

// Google Benchmark's own report, then per case and block size: the CPU time per stereo sample
// (median and best of the repetitions), the real-time factor at the case's rate and the ratio to
// the reference bank, both from the medians. Five repetitions unless --benchmark_repetitions says.
int main (int argc, char** argv)
{
    std::vector<char*> arguments (argv, argv + argc);
    char defaultRepetitions[] = "--benchmark_repetitions=5";

    if (std::none_of (arguments.begin(), arguments.end(), [] (const char* a) { return std::strncmp (a, "--benchmark_repetitions", 23) == 0; }))
        arguments.push_back (defaultRepetitions);

    int count = (int) arguments.size();
    arguments.push_back (nullptr);
    benchmark::Initialize (&count, arguments.data());

    if (benchmark::ReportUnrecognizedArguments (count, arguments.data()))
        return 1;

    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    for (const auto& cleanup : bench::cleanups())
        cleanup();

    benchmark::Shutdown();

    const auto& all = bench::results();
    const auto reference = all.find (bench::referenceName);

    std::printf ("\nCPU time per stereo sample; median and best of each case's repetitions\n");
    std::printf ("%-44s %6s %5s %12s %12s %14s %12s\n", "case", "block", "reps", "median ns", "best ns", "real-time x", "x reference");

    for (const auto& name : bench::caseOrder())
    {
        for (const auto& [block, result] : all.at (name))
        {
            const auto& values = result.cpuNanosecondsPerSample;

            if (values.empty())
                continue;

            const double middle = median (values);
            double ratio = 0.0;
            if (reference != all.end())
                if (const auto match = reference->second.find (block); match != reference->second.end() && ! match->second.cpuNanosecondsPerSample.empty())
                    ratio = middle / median (match->second.cpuNanosecondsPerSample);

            // A stereo sample at rate r must take under 1e9 / r ns to keep up.
            const double realtime = (1.0e9 / result.sampleRate) / middle;
            std::printf ("%-44s %6d %5d %12.2f %12.2f %14.1f %12.2f\n", name.c_str(), block, (int) values.size(), middle, best (values), realtime, ratio);
        }
    }

    return 0;
}
