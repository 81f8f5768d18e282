/*
 * Checks two platform services against the real machine: pings are polled until they answer, and
 * recorded lines are read back from a size-limited file and its moved-aside neighbour.
 */
#include "engine/host/TempFolder.h"
#include "platform/Ping.h"
#include "platform/ServiceRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

namespace {

TEST(Ping, LoopbackAnswersAndANameIsNeverLookedUp) {
    platform::IcmpPing ping;
    auto request = ping.Send("127.0.0.1");
    bool answered = false;
    // The answer arrives later, so it is polled up to 200 times, 5 ms apart: about a second at
    // most.
    for (int i = 0; i < 200 && !answered; ++i) {
        answered = request->Answered();
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ping.Send("example.com")->Answered());
}

TEST(ServiceRecorder, KeepsLinesAndMovesAFullFileAside) {
    TempFolder folder;
    platform::ServiceRecorder recorder(folder.Path(), "analytics", 64);
    // Each line is 14 characters, so ten make 140 and cannot fit in 64 bytes.
    for (int i = 0; i < 10; ++i) recorder.Record(R"({"event":"n)" + std::to_string(i) + R"("})");
    std::ifstream current(recorder.Path());
    std::string line, last;
    int lines = 0;
    while (std::getline(current, line)) ++lines, last = line;
    EXPECT_EQ(last, R"({"event":"n9"})");
    EXPECT_LE(std::filesystem::file_size(recorder.Path()), 64u);
    EXPECT_TRUE(std::filesystem::exists(recorder.Path().string() + ".1"));
    EXPECT_GT(lines, 0);
}

}  // namespace
