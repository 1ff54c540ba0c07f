// A process killed at any moment, in the middle of a save included, leaves the
// last committed state: every key of one generation, never a mix.
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

constexpr int Keys = 50;
constexpr int Rounds = 30;
// Every third key is a string and every other string a large one, so a save
// spans many pages and takes long enough for the kill to land inside it.
constexpr size_t LargeSize = 128 * 1024;
constexpr size_t SmallSize = 40;
constexpr int MinDelayMs = 2, MaxDelayMs = 40;
// A child that somehow outlives its parent stops by itself.
constexpr int MaxSaves = 100000;

std::string Key(int i) {
    return "key" + std::to_string(i);
}

size_t StringSize(int i) {
    return (i / 3) % 2 == 0 ? LargeSize : SmallSize;
}

void WriteGeneration(PreferenceStore& store, int32_t g) {
    for (int i = 0; i < Keys; ++i) {
        switch (i % 3) {
            case 0:
                store.SetInt(Key(i), g);
                break;
            case 1:
                store.SetFloat(Key(i), static_cast<float>(g));
                break;
            default: {
                // The filler changes with g, so every page of the string is rewritten.
                size_t size = StringSize(i);
                store.SetString(Key(i), std::to_string(g) + ":" + std::string(size, char('a' + g % 26)));
            }
        }
    }
}

// The generation each key holds; -1 for a key that is absent, of another type or malformed.
std::vector<int64_t> ReadGenerations(const PreferenceStore& store) {
    std::vector<int64_t> out;
    for (int i = 0; i < Keys; ++i) {
        const std::string key = Key(i);
        int64_t g = -1;
        switch (i % 3) {
            case 0:
                g = store.GetInt(key, -1);
                break;
            case 1:
                g = static_cast<int64_t>(store.GetFloat(key, -1.0f));
                break;
            default: {
                std::string s = store.GetString(key);
                size_t colon = s.find(':');
                size_t size = StringSize(i);
                if (colon != std::string::npos && s.size() == colon + 1 + size) {
                    int64_t parsed = std::stoll(s.substr(0, colon));
                    if (s.find_first_not_of(char('a' + parsed % 26), colon + 1) == std::string::npos)
                        g = parsed;
                }
            }
        }
        out.push_back(g);
    }
    return out;
}

// Shared with the child: the generation of the save under way and of the last
// one Save() reported done. A kill between the two lands inside a save.
struct Progress {
    std::atomic<int64_t> started{0};
    std::atomic<int64_t> committed{0};
};

// Writes one byte to `committedFd` once its first save has committed, so the
// parent's kill never depends on how fast the machine is.
[[noreturn]] void SaveForever(const fs::path& dir, Progress& progress, int committedFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    PreferenceStore store(dir);
    int32_t g = store.GetInt(Key(0), 0);
    progress.committed = g;
    progress.started = g;
    for (int i = 0; i < MaxSaves; ++i) {
        WriteGeneration(store, ++g);
        progress.started = g;
        if (!store.Save()) _exit(2);
        progress.committed = g;
        if (i == 0) {
            const char done = 1;
            if (write(committedFd, &done, 1) != 1) _exit(3);
            close(committedFd);
        }
    }
    _exit(0);
}

// Blocks until the child reports its first commit; false when it ended first.
bool WaitForFirstCommit(int fd) {
    char done = 0;
    ssize_t n;
    while ((n = read(fd, &done, 1)) < 0 && errno == EINTR) {
    }
    return n == 1;
}

// One page of memory that parent and child both see.
class SharedProgress {
public:
    SharedProgress() {
        void* page =
            mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page != MAP_FAILED) progress = new (page) Progress();
    }
    ~SharedProgress() {
        if (progress) munmap(progress, sizeof(Progress));
    }
    SharedProgress(const SharedProgress&) = delete;
    SharedProgress& operator=(const SharedProgress&) = delete;

    Progress* progress = nullptr;
};

// Reaps the child on every path out of the test, so no zombie stays behind.
class Child {
public:
    explicit Child(pid_t pid) : pid(pid) {}
    ~Child() {
        if (pid > 0) KillAndWait();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int KillAndWait() {
        kill(pid, SIGKILL);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
        return status;
    }

private:
    pid_t pid;
};

TEST(PreferenceStoreCrash, KilledWhileSavingKeepsTheLastCommittedGeneration) {
    prefstest::TempDir tmp;
    SharedProgress shared;
    ASSERT_NE(shared.progress, nullptr);
    Progress& progress = *shared.progress;
    engine::Random random(20240601);
    int interruptedSaves = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int committedPipe[2];
        ASSERT_EQ(pipe(committedPipe), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0) << "fork failed";
        if (pid == 0) {
            close(committedPipe[0]);
            SaveForever(tmp.path, progress, committedPipe[1]);
        }
        close(committedPipe[1]);
        Child child(pid);
        const bool firstCommitted = WaitForFirstCommit(committedPipe[0]);
        close(committedPipe[0]);
        ASSERT_TRUE(firstCommitted) << "the child ended before its first save committed";
        // The kill lands anywhere after that first commit.
        std::this_thread::sleep_for(std::chrono::milliseconds(random.Range(MinDelayMs, MaxDelayMs + 1)));
        int status = child.KillAndWait();
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the child's save failed";
        const int64_t committed = progress.committed, started = progress.started;
        interruptedSaves += started != committed;

        prefstest::LogCapture log;
        PreferenceStore store(tmp.path);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
        ASSERT_TRUE(store.HasKey(Key(0))) << "a reported commit is missing";
        std::vector<int64_t> generations = ReadGenerations(store);
        EXPECT_EQ(generations, std::vector<int64_t>(Keys, generations[0]));
        // Every reported commit is there; the interrupted save is there whole or not at all.
        EXPECT_GE(generations[0], committed);
        EXPECT_LE(generations[0], started);
    }
    EXPECT_GT(progress.committed.load(), 0);
    EXPECT_GT(interruptedSaves, 0) << "no kill landed inside a save";
    for (const auto& entry : fs::directory_iterator(tmp.path)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
}

}  // namespace
