// Entry point of every benchmark executable: the usual flags, then the summary of declared comparisons.
#include <benchmark/benchmark.h>

#include "bench/support/summary_reporter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The library keeps the reporter that the format flags select for the whole run; it is not ours
    // to delete.
    VeloraBench::SummaryReporter reporter(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
