#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "shell/BrawnManager.h"
#include "tests/support/RunGame.h"

namespace {

// A phone may kill the app at any moment without a quit: a wallet change
// must already be on disk when the call returns.
TEST(WalletKill, AChangeSurvivesAKillRightAfterIt) {
    auto dir = testsupport::TempDir("wallet-kill");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        {
            engine::Engine e;
            e.AddService(std::make_unique<engine::PreferenceStore>(dir));
            BrawnManager::Instance().Reset();
            BrawnManager::Instance().AddCoins(2000);
            BrawnManager::Instance().AddBrawns(3);
            raise(SIGKILL);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    engine::PreferenceStore store(dir);
    EXPECT_EQ(store.GetInt("TestCoins"), 2000);
    EXPECT_EQ(store.GetInt("TestBrawns"), 3);
}

}  // namespace
