#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>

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
