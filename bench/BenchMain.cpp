#include "BenchResults.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <regex>
#include <sstream>
#include <vector>

namespace
{
// The console report, and each repetition's CPU time per stereo sample filed by case and block.
// main runs the compared cases one instance at a time, so the toolkit's context and the column
// header are printed for the first run only.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    struct Filed
    {
        std::string name;
        int block = 0;
        double nanosecondsPerSample = 0.0;
    };

    bool ReportContext (const Context& context) override
    {
        if (! contextPrinted)
        {
            // Straight to the console even while main holds back the library's other messages.
            contextPrinted = true;
            auto& errors = GetErrorStream();
            SetErrorStream (&std::cerr);
            const bool ok = ConsoleReporter::ReportContext (context);
            SetErrorStream (&errors);
            return ok;
        }

        name_field_width_ = std::max (name_field_width_, context.name_field_width);
        return true;
    }

    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            const auto block = run.counters.find ("block");

            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0 || block == run.counters.end())
                continue;

            const double samples = (double) run.iterations * block->second.value;
            const double value = run.cpu_accumulated_time * 1.0e9 / samples;
            bench::results()[run.report_label][(int) block->second.value].cpuNanosecondsPerSample.push_back (value);
            lastFiled = { run.report_label, (int) block->second.value, value };
        }

        ConsoleReporter::ReportRuns (runs);
    }

    // The last repetition filed; empty after clearLastFiled() until the next one.
    Filed lastFiled;
    void clearLastFiled() { lastFiled = {}; }

private:
    bool contextPrinted = false;
};

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

double best (const std::vector<double>& values) { return *std::min_element (values.begin(), values.end()); }

// Whether --benchmark_filter selects a benchmark, read as the library reads it: empty and "all"
// select everything, a leading '-' inverts the pattern.
bool filterSelects (const std::string& filter, const std::string& name)
{
    if (filter.empty() || filter == "all")
        return true;

    const bool inverted = filter[0] == '-';
    const std::regex pattern (inverted ? filter.substr (1) : filter, std::regex::extended);
    return std::regex_search (name, pattern) != inverted;
}

struct Instance
{
    std::string name; // as Google Benchmark names it: family/argument/argument
    int block;
};

// Registers every instance of the family for a single repetition each and lists them.
std::vector<Instance> registerInstances (const bench::Family& family)
{
    std::vector<Instance> instances;

    for (const auto& arguments : family.argumentLists)
    {
        std::string name = family.name;
        for (const auto argument : arguments)
            name += "/" + std::to_string (argument);

        benchmark::RegisterBenchmark (family.name.c_str(), family.function)->Args (arguments)->Unit (family.unit)->Repetitions (1);
        instances.push_back ({ name, (int) arguments.back() });
    }

    return instances;
}

bool runOne (CollectingReporter& reporter, const std::string& name)
{
    reporter.clearLastFiled();
    // The library appends the explicit repetition count to the name.
    return benchmark::RunSpecifiedBenchmarks (&reporter, "^" + name + "(/repeats:1)?$") == 1 && ! reporter.lastFiled.name.empty();
}
} // namespace

// Google Benchmark's own report, then per case and block size: the CPU time per stereo sample
// (median and best of the repetitions), the real-time factor at the case's rate and the ratio to
// the reference bank: the median over the repetitions of the case's time over the reference's,
// each reference repetition run right after the case's. Five repetitions unless
// --benchmark_repetitions says. The compared cases run first, round by round (every selected
// case once per round); the other benchmarks follow with the library's own repetitions.
int main (int argc, char** argv)
{
    std::vector<char*> arguments (argv, argv + argc);
    char defaultRepetitions[] = "--benchmark_repetitions=5";
    int repetitions = 5;

    for (const char* a : arguments)
    {
        if (std::strncmp (a, "--benchmark_repetitions=", 24) == 0)
            repetitions = std::max (1, std::atoi (a + 24));

        // The library would open the file afresh for each of main's runs, keeping only the last.
        if (std::strncmp (a, "--benchmark_out", 15) == 0)
        {
            std::fprintf (stderr, "%s: --benchmark_out is not supported (the cases run one by one); use the console report\n", argv[0]);
            return 1;
        }
    }

    if (std::none_of (arguments.begin(), arguments.end(), [] (const char* a) { return std::strncmp (a, "--benchmark_repetitions", 23) == 0; }))
        arguments.push_back (defaultRepetitions);

    int count = (int) arguments.size();
    arguments.push_back (nullptr);
    benchmark::Initialize (&count, arguments.data());

    if (benchmark::ReportUnrecognizedArguments (count, arguments.data()))
        return 1;

    CollectingReporter reporter;
    const std::string filter = benchmark::GetBenchmarkFilter();

    // The other benchmarks are registered before main; the compared ones only now, so the
    // library's run of the others cannot take them in.
    std::ostringstream othersErrors;
    reporter.SetErrorStream (&othersErrors);
    const bool othersRan = benchmark::RunSpecifiedBenchmarks (&reporter) > 0;
    reporter.SetErrorStream (&std::cerr);

    std::vector<Instance> cases;
    for (const auto& family : bench::comparedFamilies())
        for (const auto& instance : registerInstances (family))
            if (filterSelects (filter, instance.name))
                cases.push_back (instance);

    const auto references = registerInstances (bench::referenceFamily());
    std::vector<Instance> selectedReferences;
    for (const auto& reference : references)
        if (filterSelects (filter, reference.name))
            selectedReferences.push_back (reference);

    // The library's "failed to match" is only news when nothing at all was selected.
    if (othersRan || (cases.empty() && selectedReferences.empty()))
        std::cerr << othersErrors.str();

    for (int round = 0; round < repetitions; ++round)
    {
        for (const auto& instance : cases)
        {
            const auto reference = std::find_if (references.begin(), references.end(), [&] (const Instance& r) { return r.block == instance.block; });

            if (! runOne (reporter, instance.name))
                continue;

            const auto measured = reporter.lastFiled;

            if (reference != references.end() && runOne (reporter, reference->name))
                bench::results()[measured.name][measured.block].referenceRatios.push_back (measured.nanosecondsPerSample / reporter.lastFiled.nanosecondsPerSample);
        }

        // A reference selected without any case to stand beside.
        if (cases.empty())
            for (const auto& reference : selectedReferences)
                runOne (reporter, reference.name);
    }

    for (const auto& cleanup : bench::cleanups())
        cleanup();

    benchmark::Shutdown();

    std::printf ("\nCPU time per stereo sample; median and best of each case's repetitions; the ratio to the\n"
                 "reference is the median of each repetition's ratio to the reference run right after it\n");
    std::printf ("%-44s %6s %5s %12s %12s %14s %12s\n", "case", "block", "reps", "median ns", "best ns", "real-time x", "x reference");

    for (const auto& name : bench::caseOrder())
    {
        for (const auto& [block, result] : bench::results().at (name))
        {
            const auto& values = result.cpuNanosecondsPerSample;

            if (values.empty())
                continue;

            const double middle = median (values);
            const double ratio = name == bench::referenceName ? 1.0 : result.referenceRatios.empty() ? 0.0 : median (result.referenceRatios);

            // A stereo sample at rate r must take under 1e9 / r ns to keep up.
            const double realtime = (1.0e9 / result.sampleRate) / middle;
            std::printf ("%-44s %6d %5d %12.2f %12.2f %14.1f %12.2f\n", name.c_str(), block, (int) values.size(), middle, best (values), realtime, ratio);
        }
    }

    return 0;
}
