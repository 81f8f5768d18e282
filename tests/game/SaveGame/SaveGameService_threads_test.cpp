/*
 * Races commands from the test thread against the service's write loop while another thread keeps
 * reading its counters. Each written text reaches the subscriber, which parses it and compares two
 * members that a command sets together; a mismatch means a write caught a command halfway. Atomics
 * carry the results between the threads, and at the end the file on disk must hold the last
 * command's value.
 */
#include "SaveTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace savetest;
using namespace std::chrono_literals;

TEST(SaveGameServiceThreads, CommandsRacingTheWriteLoopNeverTearAWrite) {
    TempFolder folder;
    Service service(Environment(folder), {1ms, 5ms});
    std::atomic<int> writes = 0;
    std::atomic<bool> torn = false;
    auto subscription = service.OnSavedLocaly([&](const std::string& json) {
        // Each command sets the coins and the play time to the same number.
        const auto save = core::DeserializeSave<game::Save>(json);
        const double coins = save.PlayerWallet.CurrencyAmounts.GetValueOrDefault("Coins", 0);
        if (coins != static_cast<double>(save.PlayTimeInSeconds)) torn = true;
        ++writes;
    });
    service.Initialize();

    std::atomic<bool> reading = true;
    std::thread reader([&] {  // someone else watches the counters meanwhile
        while (reading) {
            (void)service.BatchCount();
            (void)service.GetSaveJson();
        }
    });

    class Both final : public game::BatchCommand {
    public:
        explicit Both(int value) : _value(value) {}
        void Execute() override {
            Save().PlayerWallet.CurrencyAmounts.Set("Coins", _value);
            Save().PlayTimeInSeconds = _value;
        }

    private:
        int _value;
    };
    // Goes on until the loop has written several times while commands kept coming.
    const auto until = std::chrono::steady_clock::now() + 10s;
    int value = 0;
    while (++value <= 3000 || (writes < 5 && std::chrono::steady_clock::now() < until)) {
        service.Apply(Both(value));
        // Touches the play time alone, but with the number Both has just stored, so the two
        // members still match.
        if (value % 7 == 0) service.Apply(ForcePlayTime(value));
        if (value % 3 == 0) service.SaveBatch();
        if (value % 500 == 0) std::this_thread::sleep_for(2ms);
    }
    // The loop condition has already raised value once more: leaving at 3001 means 3000 was the
    // last one applied.
    const int last = value - 1;
    service.SaveBatch();
    service.Dispose();
    reading = false;
    reader.join();

    EXPECT_FALSE(torn);
    EXPECT_GE(writes, 5);
    EXPECT_EQ(service.BatchCount(), 0);
    EXPECT_EQ(ReadBack(folder)->PlayTimeInSeconds, last);
}

}  // namespace
