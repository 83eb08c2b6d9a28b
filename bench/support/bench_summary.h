// BenchSummary: the comparisons a benchmark file declares, printed after the runs they read.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace VeloraBench {

// What one benchmark run measured, reduced to what the comparisons read: CPU seconds per iteration
// and, when the benchmark counted items, CPU seconds per item.
struct Measurement {
    double secondsPerIteration = 0.0;
    std::optional<double> secondsPerItem;
};

// Comparisons are declared next to the benchmarks they read (at namespace scope, by static
// initialisation, like the benchmarks themselves) and printed once every benchmark has run. They
// report; they never fail the run, whatever the figures.
class BenchSummary {
public:
    // `measured` against `baseline`, both run names ("HubDispatch/10"): per item when both count
    // items, else per iteration. `target` is the ratio the measured code should stay at or under.
    static bool AddRatio(std::string label, std::string measured, std::string baseline,
                         std::optional<double> target = std::nullopt);
    // `measured`'s time per iteration, against a budget in milliseconds when one is given.
    static bool AddTime(std::string label, std::string measured, std::optional<double> maxMilliseconds = std::nullopt);

    // Prints every comparison whose runs were measured (medians when the runs were repeated).
    static void Print(const std::map<std::string, Measurement>& runs, std::ostream& out);

private:
    struct Comparison {
        std::string label;
        std::string measured;
        std::string baseline;  // empty for a budget
        std::optional<double> limit;
    };
    static std::vector<Comparison>& Comparisons();
};

}  // namespace VeloraBench
