// SummaryReporter: forwarding to the display reporter and reducing runs to measurements.
#include "bench/support/summary_reporter.h"

#include <iostream>

namespace VeloraBench {

bool SummaryReporter::ReportContext(const Context& context) { return _display->ReportContext(context); }

void SummaryReporter::ReportRuns(const std::vector<Run>& report) {
    for (const Run& run : report) Keep(run);
    _display->ReportRuns(report);
}

void SummaryReporter::Finalize() {
    // The display reporter completes its own output first, so the summary follows the finished
    // table.
    _display->Finalize();
    const bool console = dynamic_cast<benchmark::ConsoleReporter*>(_display) != nullptr;
    std::ostream& out = console ? _display->GetOutputStream() : std::cerr;
    BenchSummary::Print(_runs, out);
    out.flush();
}

void SummaryReporter::Keep(const Run& run) {
    // A failed run leaves no entry, so the summary treats it as not run.
    if (run.error_occurred) return;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Of the aggregates only the median is kept; mean, deviation and the like are dropped.
    if (run.run_type == Run::RT_Aggregate && !median) return;
    // This name carries no aggregate suffix, so a median lands on the same key as its repetitions.
    const std::string name = run.run_name.str();
    // Once a median is known, the single repetitions of that name no longer count.
    if (!median && _fromMedian[name]) return;

    Measurement measurement;
    // The adjusted time is per iteration in the run's own unit, and the multiplier is units per
    // second: 0.85 ms / 1000 = 0.00085 s.
    const double unitsPerSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
    measurement.secondsPerIteration = run.GetAdjustedCPUTime() / unitsPerSecond;
    // The rate is inverted to seconds per item, 2,000,000 items/s giving 5e-7 s; the test for a
    // positive rate avoids dividing by zero.
    if (const auto items = run.counters.find("items_per_second"); items != run.counters.end() && items->second > 0) {
        measurement.secondsPerItem = 1.0 / items->second;
    }
    _runs[name] = measurement;
    _fromMedian[name] = median;
}

}  // namespace VeloraBench
