#pragma once
// A ratio pairs a benchmark of this project ("subject") with a baseline measured
// in the same run; RatioMain prints "RATIO <name> <subject/baseline>".
#include <string>

namespace bench {

// Compares the benchmarks' CPU time per iteration unless a counter is named,
// in which case the ratio is of that user counter's values.
int RegisterRatio(std::string name, std::string subject, std::string baseline, std::string counter = "");

}  // namespace bench

#define SW_BENCH_CONCAT2(a, b) a##b
#define SW_BENCH_CONCAT(a, b) SW_BENCH_CONCAT2(a, b)
#define SW_RATIO(...) \
    static const int SW_BENCH_CONCAT(swRatio_, __LINE__) = ::bench::RegisterRatio(__VA_ARGS__)
