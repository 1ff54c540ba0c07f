/*
 * Runs the registered benchmarks, then turns their results into RATIO and FIGURE lines and an exit
 * status. Ratios, agreements and figures are queued by static initialisers before main starts, and
 * main reads the queues only after the benchmarks have finished. The reporter sits between the
 * two, keeping one run per benchmark key, and the specs look their sides up by that key. A result
 * that is missing, lacks its counter or fails an agreement prints "n/a" and makes the exit status
 * 1.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/Ratio.h"

namespace bench {
namespace {

struct RatioSpec {
    std::string name, subject, baseline, counter, baselineCounter;
};
struct AgreementSpec {
    std::string ratio, counter;
    double tolerance;
};
struct FigureSpec {
    std::string name, benchmark, counter;
};

// A function-local static is built on first call, so registrations from other files' static
// initialisers work whatever order those files are initialised in.
std::vector<RatioSpec>& Specs() {
    static std::vector<RatioSpec> specs;
    return specs;
}
std::vector<AgreementSpec>& Agreements() {
    static std::vector<AgreementSpec> agreements;
    return agreements;
}
std::vector<FigureSpec>& Figures() {
    static std::vector<FigureSpec> figures;
    return figures;
}

// "BM_Frame/real_time" for "BM_Frame/min_time:1.000/repeats:5/real_time": ratios
// name a benchmark by what it measures, not by how long it ran.
std::string Key(const benchmark::BenchmarkName& name) {
    // Empty parts add no slash: function BM_GameTick with args "30" gives "BM_GameTick/30", its
    // iteration and repetition counts left out. Specs must spell names exactly this way to be
    // found.
    std::string key = name.function_name;
    for (const std::string* part : {&name.args, &name.time_type, &name.threads}) {
        if (!part->empty()) key += "/" + *part;
    }
    return key;
}

// Console output as usual, plus a record of every run for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the RATIO lines that follow must start their lines.
    RecordingReporter() : ConsoleReporter(OO_None) {}

    std::map<std::string, benchmark::BenchmarkReporter::Run> runs;
    std::set<std::string> fastest;  // benchmarks whose figure is their fastest repetition

    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            // A failed run leaves no entry, so a ratio or figure that needs it ends as "n/a".
            if (run.error_occurred) continue;
            // Aggregates follow their repetitions, so a median replaces the single runs, and a
            // benchmark that reports a "min" statistic (bench::Fastest) is taken by it.
            const std::string key = Key(run.run_name);
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            // "min" wins in either order: it overwrites a median already stored, and the key in
            // `fastest` keeps a later median out. Other aggregates, such as the mean, are passed
            // over.
            if (aggregate && run.aggregate_name == "min") {
                runs[key] = run;
                fastest.insert(key);
            } else if (!fastest.count(key) &&
                       (run.run_type == Run::RT_Iteration || (aggregate && run.aggregate_name == "median"))) {
                runs[key] = run;
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }
};

// Times come in the run's own time unit, so both sides of a time ratio need the same Unit. `ok` is
// only ever cleared here, never set, so an earlier failure stands.
double Value(const benchmark::BenchmarkReporter::Run& run, const std::string& counter, bool& ok) {
    if (counter.empty()) {
        // Wall time where the benchmark asked for it: a GL driver's raster threads are not ours to count.
        return run.run_name.time_type == "real_time" ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
    }
    auto it = run.counters.find(counter);
    if (it == run.counters.end()) {
        ok = false;
        return 0.0;
    }
    return it->second.value;
}

}  // namespace

int RegisterRatio(std::string name, std::string subject, std::string baseline, std::string counter,
                  std::string baselineCounter) {
    // Must come before `counter` is moved from below.
    if (baselineCounter.empty()) baselineCounter = counter;
    Specs().push_back({std::move(name), std::move(subject), std::move(baseline), std::move(counter),
                       std::move(baselineCounter)});
    // The value means nothing; it lets the registration macros run the call as the initialiser of
    // a static int.
    return 0;
}

int RequireAgreement(std::string ratio, std::string counter, double tolerance) {
    Agreements().push_back({std::move(ratio), std::move(counter), tolerance});
    return 0;
}

int RegisterFigure(std::string name, std::string benchmark, std::string counter) {
    Figures().push_back({std::move(name), std::move(benchmark), std::move(counter)});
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
        // `ok` guards both iterators: neither is dereferenced unless both runs were found.
        double sv = ok ? bench::Value(s->second, spec.counter, ok) : 0.0;
        double bv = ok ? bench::Value(b->second, spec.baselineCounter, ok) : 0.0;
        for (const auto& agree : bench::Agreements()) {
            if (!ok || agree.ratio != spec.name) continue;
            const double sc = bench::Value(s->second, agree.counter, ok);
            const double bc = ok ? bench::Value(b->second, agree.counter, ok) : 0.0;
            // The tolerance is relative to the larger value: at 0.02, 100 against 98.5 passes (1.5
            // is within 2), while 100 against 97 fails. Two zeros agree.
            if (ok && std::abs(sc - bc) > agree.tolerance * std::max(std::abs(sc), std::abs(bc))) {
                std::printf("# %s: %s %.4g against %.4g\n", spec.name.c_str(), agree.counter.c_str(), sc, bc);
                ok = false;
            }
        }
        // A zero baseline would divide by zero. The loop goes on, so the remaining ratios still
        // print.
        if (!ok || bv == 0.0) {
            std::printf("RATIO %s n/a\n", spec.name.c_str());
            status = 1;
            continue;
        }
        std::printf("RATIO %s %.3f\n", spec.name.c_str(), sv / bv);
    }
    for (const auto& spec : bench::Figures()) {
        auto run = reporter.runs.find(spec.benchmark);
        bool ok = run != reporter.runs.end();
        // Unlike a ratio's baseline, a figure of zero is a valid result and is printed.
        double value = ok ? bench::Value(run->second, spec.counter, ok) : 0.0;
        if (!ok) {
            std::printf("FIGURE %s n/a\n", spec.name.c_str());
            status = 1;
            continue;
        }
        std::printf("FIGURE %s %.4g\n", spec.name.c_str(), value);
    }
    return status;
}
