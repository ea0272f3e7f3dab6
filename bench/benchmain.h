#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

// Runs the registered benchmarks with the console reporter on stderr and
// keeps each run's time per iteration and counters, so a bench can print
// ratios of cases measured side by side in the same run.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
                for (const auto &[name, counter] : run.counters)
                    counters[run.run_name.function_name][name] = counter.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }

    double ratio(const std::string &numerator, const std::string &denominator) const
    {
        const auto top = seconds.find(numerator);
        const auto bottom = seconds.find(denominator);
        if (top == seconds.end() || bottom == seconds.end() || bottom->second <= 0)
            return -1.0;
        return top->second / bottom->second;
    }

    // A counter set by the benchmark registered under this name (without
    // the iteration and time suffixes), or -1 when it did not run.
    double counter(const std::string &benchmark, const std::string &name) const
    {
        const auto found = counters.find(benchmark);
        if (found == counters.end() || !found->second.count(name))
            return -1.0;
        return found->second.at(name);
    }

    std::map<std::string, double> seconds;
    std::map<std::string, std::map<std::string, double>> counters;
};

// The middle of the values, and the value below which `share` of them lie:
// ratios are reported as medians with their spread. -1 when there are none
// (a contender that never ran).
inline double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double quantile(std::vector<double> values, double share)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[size_t(share * double(values.size() - 1))];
}

// Seconds taken by work, on the monotonic clock.
template <typename Work> double secondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void printRatio(const char *name, double value)
{
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

// The middle half of a figure's rounds, on stderr beside the figures.
inline void printSpread(const char *name, const std::vector<double> &values)
{
    std::fprintf(stderr, "# %s: median %.1f, middle half %.1f-%.1f, %zu rounds\n", name,
                 median(values), quantile(values, 0.25), quantile(values, 0.75), values.size());
}

inline void runRecorded(int &argc, char **argv, RecordingReporter &reporter)
{
    benchmark::Initialize(&argc, argv);
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

// The benches draw off screen and need no display, unless the environment
// names a platform of its own.
inline void preferOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
