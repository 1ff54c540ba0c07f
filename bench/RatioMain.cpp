#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/Ratio.h"

namespace bench {
namespace {

struct RatioSpec {
    std::string name, subject, baseline, counter;
};

std::vector<RatioSpec>& Specs() {
    static std::vector<RatioSpec> specs;
    return specs;
}

// Console output as usual, plus a record of every run for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the RATIO lines that follow must start their lines.
    RecordingReporter() : ConsoleReporter(OO_None) {}

    std::map<std::string, benchmark::BenchmarkReporter::Run> runs;

    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) runs[run.run_name.str()] = run;
        }
        ConsoleReporter::ReportRuns(reports);
    }
};

double Value(const benchmark::BenchmarkReporter::Run& run, const std::string& counter, bool& ok) {
    if (counter.empty()) return run.GetAdjustedCPUTime();
    auto it = run.counters.find(counter);
    if (it == run.counters.end()) {
        ok = false;
        return 0.0;
    }
    return it->second.value;
}

}  // namespace

int RegisterRatio(std::string name, std::string subject, std::string baseline, std::string counter) {
    Specs().push_back({std::move(name), std::move(subject), std::move(baseline), std::move(counter)});
    return 0;
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int status = 0;
    for (const auto& spec : bench::Specs()) {
        auto s = reporter.runs.find(spec.subject);
        auto b = reporter.runs.find(spec.baseline);
        bool ok = s != reporter.runs.end() && b != reporter.runs.end();
        double sv = ok ? bench::Value(s->second, spec.counter, ok) : 0.0;
        double bv = ok ? bench::Value(b->second, spec.counter, ok) : 0.0;
        if (!ok || bv == 0.0) {
            std::printf("RATIO %s n/a\n", spec.name.c_str());
            status = 1;
            continue;
        }
        std::printf("RATIO %s %.3f\n", spec.name.c_str(), sv / bv);
    }
    return status;
}
