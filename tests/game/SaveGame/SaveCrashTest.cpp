#include "SaveTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

namespace {

using namespace savetest;

/// Writes saves without pause, each holding the next number, and reports each finished write on
/// `report`. Never returns.
[[noreturn]] void WriteForever(const TempFolder& folder, int report) {
    core::SaveGameIO io(Environment(folder));
    std::int64_t value = 0;
    if (auto read = io.ReadJsonFromDisk(); read.kind == core::SaveGameIO::ReadResult::Kind::Read)
        value = core::DeserializeSave<game::Save>(read.json).PlayTimeInSeconds;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        game::Save save;
        save.PlayTimeInSeconds = ++value;
        save.PlayerWallet.CurrencyAmounts.Set("Coins", static_cast<double>(value));
        io.WriteJson(core::SerializeSave(save));
        if (::write(report, &value, sizeof value) != sizeof value) break;
    }
    ::_exit(0);
}

TEST(SaveCrash, AProcessKilledAtRandomInstantsAlwaysLeavesALoadableSaveNoOlderThanItsLastFinishedWrite) {
    TempFolder folder;
    std::mt19937 random(11);
    std::int64_t finished = 0;
    int kills = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    for (; kills < 300 && std::chrono::steady_clock::now() < until; ++kills) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            WriteForever(folder, pipe[1]);
        }
        ::close(pipe[1]);
        // Once the writer has finished one write (it may start slowly), it is killed at a random
        // instant of the writes that follow.
        pollfd ready{pipe[0], POLLIN, 0};
        ::poll(&ready, 1, 5000);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        std::int64_t value = 0;
        while (::read(pipe[0], &value, sizeof value) == sizeof value) finished = std::max(finished, value);
        ::close(pipe[0]);

        const auto back = ReadBack(folder);
        if (finished == 0 && !back) continue;  // killed before its first write
        ASSERT_TRUE(back.has_value()) << "after kill " << kills;
        ASSERT_GE(back->PlayTimeInSeconds, finished) << "after kill " << kills;
        ASSERT_EQ(back->PlayerWallet.CurrencyAmounts.At("Coins"),
                  static_cast<double>(back->PlayTimeInSeconds));
    }
    EXPECT_GE(kills, 50);  // 300 in a plain build; fewer fit the time under the sanitizers
    EXPECT_GT(finished, 0);
}

}  // namespace
