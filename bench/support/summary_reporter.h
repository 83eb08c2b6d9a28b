// SummaryReporter: passes every run on to the chosen display reporter and keeps what the summary reads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/bench_summary.h"

namespace VeloraBench {

// Wraps the reporter that --benchmark_format selects, so every format and flag works as usual, and
// prints the BenchSummary once all runs are reported: after the table on standard output for the
// console format, on standard error for the machine-readable formats (whose output stays parseable).
class SummaryReporter final : public benchmark::BenchmarkReporter {
public:
    // `display` is not owned and outlives this reporter.
    explicit SummaryReporter(benchmark::BenchmarkReporter& display) : _display(&display) {}

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& report) override;
    void Finalize() override;

private:
    void Keep(const Run& run);

    benchmark::BenchmarkReporter* _display;
    // Per run name; a median replaces a single repetition's figures.
    std::map<std::string, Measurement> _runs;
    std::map<std::string, bool> _fromMedian;
};

}  // namespace VeloraBench
