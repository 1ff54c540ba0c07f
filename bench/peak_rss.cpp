// The peak resident memory of the game over a scripted headless run of 3000 frames
// (bench/fixtures/peak-rss.txt: a game with a battle and a death, every tab of the menu, home
// through the shell and a level), measured as the child's maximum resident set (getrusage).
// - main_peak_rss_mb: at 1280x720 while the machine is kept busy (a spinning process per core,
//   started before and stopped after the run), which is when a renderer that never waits lets
//   the driver queue frames and memory grow;
// - main_peak_rss_mb_640: the same run at 640x360;
// - main_peak_rss_mb_quiet: at 1280x720 with no spinners (whatever else the machine runs).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/Ratio.h"

namespace {

namespace fs = std::filesystem;

constexpr int Frames = 3000;

fs::path BenchDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Busy loops, one per core, for as long as the run lasts.
class Spinners {
public:
    explicit Spinners(int count) {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                // A benchmark killed midway must not leave its spinners behind.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0) pids.push_back(pid);
        }
    }
    ~Spinners() {
        for (pid_t pid : pids)
            kill(pid, SIGKILL);
        for (pid_t pid : pids)
            waitpid(pid, nullptr, 0);
    }
    Spinners(const Spinners&) = delete;
    Spinners& operator=(const Spinners&) = delete;

private:
    std::vector<pid_t> pids;
};

// Runs the game to the end of the script; the peak resident set in MB, or a negative value.
double PeakRssMb(const std::string& window) {
    const fs::path bench = BenchDir();
    const fs::path game = bench.parent_path() / "sabrewild";
    const fs::path fixtures = fs::path(SW_SOURCE_DIR) / "bench" / "fixtures";
    const fs::path dir = fs::temp_directory_path() / ("sabrewild-peak-rss-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> args = {game.string(),
                                     "--headless",
                                     "--scene",
                                     "Main",
                                     "--window",
                                     window,
                                     "--dt",
                                     "0.05",
                                     "--seed",
                                     "1",
                                     "--lang",
                                     "en",
                                     "--frames",
                                     std::to_string(Frames),
                                     "--script",
                                     (fixtures / "peak-rss.txt").string(),
                                     "--native",
                                     "script",
                                     "--native-config",
                                     (fixtures / "peak-rss-native.json").string(),
                                     "--log-file",
                                     (dir / "log.txt").string(),
                                     "--data-dir",
                                     (dir / "data").string()};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return -1.0;
    int status = 0;
    struct rusage usage {};
    // Only this child's figures: wait4 reports the one process waited for.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    fs::remove_all(dir);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void Run(benchmark::State& state, const std::string& window, bool busy) {
    double peak = 0.0;
    for (auto _ : state) {
        const long cores = sysconf(_SC_NPROCESSORS_ONLN);
        Spinners spinners(busy ? static_cast<int>(cores) : 0);
        peak = PeakRssMb(window);
    }
    if (peak < 0.0) {
        state.SkipWithError("the game did not run to the end of the script");
        return;
    }
    state.counters["peakRssMb"] = peak;
}

void BM_PeakRssBusy(benchmark::State& state) {
    Run(state, "1280x720", true);
}
void BM_PeakRssBusySmall(benchmark::State& state) {
    Run(state, "640x360", true);
}
void BM_PeakRssQuiet(benchmark::State& state) {
    Run(state, "1280x720", false);
}

// One run each: a run is minutes long, and its peak is a count, not a time.
BENCHMARK(BM_PeakRssBusy)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PeakRssBusySmall)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PeakRssQuiet)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

SW_FIGURE("main_peak_rss_mb", "BM_PeakRssBusy/real_time", "peakRssMb");
SW_FIGURE("main_peak_rss_mb_640", "BM_PeakRssBusySmall/real_time", "peakRssMb");
SW_FIGURE("main_peak_rss_mb_quiet", "BM_PeakRssQuiet/real_time", "peakRssMb");

}  // namespace
