#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>

// Runs the registered benchmarks with the console reporter on stderr and
// keeps each run's time per iteration, so a bench can print ratios of cases
// measured side by side in the same run.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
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

    std::map<std::string, double> seconds;
};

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
