// BenchSummary: the registry of declared comparisons and their printout.
#include "bench/support/bench_summary.h"

#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <string>
#include <utility>

namespace VeloraBench {

namespace {

// Seconds as a short figure with the unit that keeps it readable ("12.3 ns", "0.042 ms").
std::string Duration(double seconds) {
    std::ostringstream text;
    text << std::fixed;
    // The unit follows the unrounded value: 4.2e-7 s gives "420.00 ns", 1.23e-5 s gives "12.30 us"
    // and 0.002 s gives "2.000 ms". Exactly 1e-6 s already counts as microseconds.
    if (seconds < 1e-6) {
        text << std::setprecision(2) << seconds * 1e9 << " ns";
    } else if (seconds < 1e-3) {
        text << std::setprecision(2) << seconds * 1e6 << " us";
    } else {
        text << std::setprecision(3) << seconds * 1e3 << " ms";
    }
    return text.str();
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// A ratio with three decimals below 10 and fewer above, never in exponent form.
std::string Ratio(double ratio) {
    std::ostringstream text;
    // For example 0.8234 gives "0.823", 12.34 gives "12.3" and 250.6 gives "251". The precision is
    // picked before rounding, so 9.9996 comes out as "10.000".
    text << std::fixed << std::setprecision(ratio < 10.0 ? 3 : ratio < 100.0 ? 1 : 0) << ratio;
    return text.str();
}

}  // namespace

// The list is a local static, built on first use, because declarations arrive from static
// initializers of several source files whose relative order is not fixed.
std::vector<BenchSummary::Comparison>& BenchSummary::Comparisons() {
    static std::vector<Comparison> comparisons;
    return comparisons;
}

// Returns true so that a declaration can initialize a namespace-scope constant and be chained with
// &&.
bool BenchSummary::AddRatio(std::string label, std::string measured, std::string baseline,
                            std::optional<double> target) {
    Comparisons().push_back({std::move(label), std::move(measured), std::move(baseline), target});
    return true;
}

bool BenchSummary::AddTime(std::string label, std::string measured, std::optional<double> maxMilliseconds) {
    // The empty baseline is what marks a budget; Print chooses the kind of row by it.
    Comparisons().push_back({std::move(label), std::move(measured), {}, maxMilliseconds});
    return true;
}

void BenchSummary::Print(const std::map<std::string, Measurement>& runs, std::ostream& out) {
    // The first pass measures the label column over the rows that will be printed. A width of 0
    // also means that no declared run was measured, for example because of a filter, and then not
    // even the heading appears.
    std::size_t width = 0;
    for (const Comparison& comparison : Comparisons()) {
        if (runs.contains(comparison.measured)) width = std::max(width, comparison.label.size());
    }
    if (width == 0) return;

    out << "\nSummary (CPU time; the median when repeated)\n";
    for (const Comparison& comparison : Comparisons()) {
        const auto measured = runs.find(comparison.measured);
        if (measured == runs.end()) continue;
        out << "  " << std::left << std::setw(static_cast<int>(width)) << comparison.label << "  ";
        const Measurement& m = measured->second;

        if (comparison.baseline.empty()) {
            // The budget is in milliseconds, so the time is converted before comparing: 0.00085 s
            // is 0.85 ms and meets a limit of 1. The verdict uses the unrounded figure.
            const double milliseconds = m.secondsPerIteration * 1e3;
            // The width applies to one output only, but the alignment stays set on the stream, so
            // it is switched back after the left-aligned label.
            out << std::right << std::setw(9) << Duration(m.secondsPerIteration) << " per iteration";
            if (comparison.limit) {
                out << "   target <= " << std::setprecision(3) << *comparison.limit
                    << " ms: " << Verdict(milliseconds <= *comparison.limit);
            }
            out << '\n';
            continue;
        }

        const auto baseline = runs.find(comparison.baseline);
        // A measured run whose baseline was filtered out keeps its row and says why there is no
        // ratio.
        if (baseline == runs.end()) {
            out << "baseline " << comparison.baseline << " was not run\n";
            continue;
        }
        const Measurement& b = baseline->second;
        // Both sides must use the same measure; if only one counted items, both fall back to time
        // per iteration.
        const bool perItem = m.secondsPerItem && b.secondsPerItem;
        const double mine = perItem ? *m.secondsPerItem : m.secondsPerIteration;
        const double theirs = perItem ? *b.secondsPerItem : b.secondsPerIteration;
        // Below 1 the measured code is faster: 50 ns against 100 ns gives 0.500.
        const double ratio = mine / theirs;
        out << std::right << std::setw(9) << Duration(mine) << " vs " << std::setw(9) << Duration(theirs)
            << (perItem ? " per item     " : " per iteration") << "   ratio " << Ratio(ratio);
        if (comparison.limit) {
            out << "   target <= " << Ratio(*comparison.limit) << ": " << Verdict(ratio <= *comparison.limit);
        }
        out << '\n';
    }
}

}  // namespace VeloraBench
