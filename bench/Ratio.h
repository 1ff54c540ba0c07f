#pragma once
// A ratio pairs a benchmark of this project ("subject") with a baseline measured
// in the same run; RatioMain prints "RATIO <name> <subject/baseline>".
// A figure is a plain number one benchmark reports as a counter (draw calls
// per visible object, casters drawn); RatioMain prints "FIGURE <name> <value>".
#include <algorithm>
#include <string>
#include <vector>

namespace bench {

// Compares the benchmarks' time per iteration (wall time for benchmarks that
// use real time, CPU time otherwise) unless a counter is named, in which case
// the ratio is of that user counter's values; a second counter names the
// baseline's, so that one benchmark timing both sides in turn can carry a
// ratio. Repeated benchmarks compare their medians, or their "min" statistic
// where they compute one (ComputeStatistics("min", bench::Fastest)).
int RegisterRatio(std::string name, std::string subject, std::string baseline, std::string counter = "",
                  std::string baselineCounter = "");

// A statistic for repeated benchmarks whose repetitions are long and few (a scene built for each):
// a ratio then compares the fastest repetition of each side, which a busy spell of a shared
// machine can only slow down, never speed up.
inline double Fastest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}
int RegisterFigure(std::string name, std::string benchmark, std::string counter);
// The named ratio prints "n/a" (and the run fails) unless its two benchmarks' values of the
// counter agree within the relative tolerance: a baseline that does less work is no baseline.
int RequireAgreement(std::string ratio, std::string counter, double tolerance);

}  // namespace bench

#define SW_BENCH_CONCAT2(a, b) a##b
#define SW_BENCH_CONCAT(a, b) SW_BENCH_CONCAT2(a, b)
#define SW_RATIO(...) \
    static const int SW_BENCH_CONCAT(swRatio_, __LINE__) = ::bench::RegisterRatio(__VA_ARGS__)
#define SW_AGREE(...) \
    static const int SW_BENCH_CONCAT(swAgree_, __LINE__) = ::bench::RequireAgreement(__VA_ARGS__)
#define SW_FIGURE(...) \
    static const int SW_BENCH_CONCAT(swFigure_, __LINE__) = ::bench::RegisterFigure(__VA_ARGS__)
