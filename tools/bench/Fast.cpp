#include "Fast.h"

#include "Child.h"
#include "FastParts.h"
#include "Session.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "engine/base/Log.h"
#include "engine/host/Graphics.h"
#include "engine/scene/GameObject.h"
#include "game/MapGeneration/MapGenerationService.h"
#include "game/RailRoads/RailRoadEntryPoint.h"
#include "game/RailRoads/RailRoadView.h"
#include "game/RailVehicles/CampaignRailVehicleSpawnerService.h"
#include "game/RailVehicles/TrainView.h"
#include "game/SaveGame/SaveDriveCommand.h"

#include "engine/scene/World.h"

#include <fcntl.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <ostream>
#include <vector>

namespace bench {

namespace {

/// The machine's load over the last minute, five and fifteen, as the system reports it.
std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

/// The shipped assets with the workers' base count changed, as a folder in front of them.
struct WorkerOverride {
    DataFolder folder;
    explicit WorkerOverride(int workers) {
        OverrideLines(folder.path, "config/MiningStatConfig.yaml", [workers](const std::string& line) {
            return line.starts_with("_minerCount:") ? fmt::format("_minerCount: {}", workers) : line;
        });
    }
};

/// Adds up the machine's time inside the game's frames, from their input phase to their end: what
/// the game costs, apart from the work of the commands that run between frames.
class FrameTimer {
public:
    explicit FrameTimer(engine::World& world)
        : _first(world.On(engine::Phase::Input, std::numeric_limits<int>::min(),
                          [this] { _started = Clock::now(); })),
          _last(world.On(engine::Phase::EndOfFrame, std::numeric_limits<int>::max(), [this] {
              _seconds += std::chrono::duration<double>(Clock::now() - _started).count();
          })) {}
    double Seconds() const { return _seconds; }

private:
    Clock::time_point _started;
    double _seconds = 0;
    engine::Disposable _first, _last;
};

/// One run played by `autoplay` without drawing: seconds of play, the machine's time inside the
/// game's frames, and the whole time with `autoplay`'s own reading of the ground between frames.
std::string LogicSpeed(int workers) {
    WorkerOverride assets(workers);
    DataFolder data;
    Session session(data.path, 7, {540, 960}, {assets.folder.path});
    if (!session.StartRun()) throw std::runtime_error("the run did not start");
    // Seconds of play as the game's unscaled clock counts them, whether the run ends or gets stuck.
    const double before = session.Do("state").value("seconds", 0.0);
    FrameTimer frames(session.Application().World());
    const double cpuBefore = ThreadSeconds();
    const auto started = Clock::now();
    session.Do("autoplay");
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    const double cpu = ThreadSeconds() - cpuBefore;
    const double inFrames = frames.Seconds();
    const double played = session.Do("state").value("seconds", 0.0) - before;
    return nlohmann::json{{"played", played}, {"wall", wall}, {"cpu", cpu}, {"frames", inFrames}}.dump();
}

constexpr int SaveRounds = 15;

// Rows between the engine and the far end of the map while it grows, about three chunks.
constexpr float TrainBehindFarEnd = 60.0f;

/// Twenty growths of the map, each adding a chunk, dropping those the engine has passed, and
/// rebuilding the navigation mesh.
std::string MapGrowth() {
    DataFolder data;
    Session session(data.path, 7);
    if (!session.StartRun()) throw std::runtime_error("the run did not start");
    auto* map = dynamic_cast<game::MapGenerationService*>(session.Service<game::IMapGenerationService>());
    if (!map) throw std::runtime_error("no map");
    auto* spawner = session.Service<game::CampaignRailVehicleSpawnerService>();
    auto* entry = session.Service<game::RailRoadEntryPoint>();
    game::IRailVehicleView* train = spawner ? spawner->Train() : nullptr;
    if (!train || !entry || !entry->RailRoadView) throw std::runtime_error("no train");
    std::vector<double> growths, cpu;
    for (int growth = 0; growth < 20; ++growth) {
        const float farEnd = static_cast<float>(map->TotalHeight());
        // The train and its track well along, as in play, so that the chunks they have passed go
        // as the new one comes.
        const glm::vec3 by(0.0f, 0.0f,
                           std::max(0.0f, farEnd - TrainBehindFarEnd - spawner->GetLowestZAhead()));
        for (const auto& part : train->VehicleParts())
            if (auto* moved = part.Get()) moved->Transform().SetPosition(moved->Transform().Position() + by);
        for (auto* piece : entry->RailRoadView->GetAllPieces())
            piece->Transform().SetPosition(piece->Transform().Position() + by);
        const auto started = Clock::now();
        const double cpuStarted = ThreadSeconds();
        map->IsObstacleAtPosition({0.0f, 0.0f, farEnd - 30.0f});
        cpu.push_back((ThreadSeconds() - cpuStarted) * 1000.0);
        growths.push_back(Milliseconds(Clock::now() - started));
    }
    return nlohmann::json{{"median", Median(growths)},
                          {"max", *std::max_element(growths.begin(), growths.end())},
                          {"cpuMedian", Median(cpu)},
                          {"cpuMax", *std::max_element(cpu.begin(), cpu.end())}}
        .dump();
}

/// The process's resident memory after 5 and after 100 runs, each lost without laying track.
std::string MemoryOverRuns() {
    DataFolder data;
    Session session(data.path, 7);
    long afterFive = 0;
    for (int run = 1; run <= 100; ++run) {
        if (!session.PopupOpen("MainMenu") &&
            !session.RunUntil(
                [&] { return session.Do("tap HomeBottomHUDButton._buttonOpen").value("ok", false); }, 3))
            throw std::runtime_error("the home tab cannot be tapped");
        if (!session.StartRun()) throw std::runtime_error("the run did not start");
        session.Do("autoplay no-rail");
        if (!session.RunUntil([&] { return session.Do("tap LosePopup._gotToMenuButton").value("ok", false); },
                              3))
            throw std::runtime_error("the result popup cannot be left");
        session.RunUntil(
            [&] { return session.PopupOpen("MainMenu") || session.PopupOpen("PermanentUpgrades"); }, 20);
        if (run == 5) afterFive = ResidentKiB();
    }
    return nlohmann::json{{"five", afterFive}, {"hundred", ResidentKiB()}}.dump();
}

/// A bare write of `bytes`: temporary file, write, sync, rename, folder sync; in milliseconds.
double BareWrite(const std::filesystem::path& folder, const std::string& bytes) {
    const auto temporary = folder / "bare.tmp", target = folder / "bare.gz";
    const auto started = Clock::now();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0)
        throw std::runtime_error("the bare write failed");
    ::close(fd);
    std::filesystem::rename(temporary, target);
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return Milliseconds(Clock::now() - started);
}

/// The save's writes: the main thread's share of one (serialising and handing over), the write the
/// save's worker makes (encrypt, encode, compress, then the atomic write) timed round by round
/// against a bare write, sync and rename of the same bytes, the two taking turns so that the disk's
/// moods fall on both alike.
std::string SaveWrite() {
    engine::log::SetMinimumLevel(engine::log::Level::Info);
    static std::atomic<int> writeMs{-1};
    engine::log::SetListener([](engine::log::Level, std::string_view line) {
        constexpr std::string_view mark = "Game saved in ";
        if (const auto at = line.find(mark); at != std::string_view::npos)
            writeMs = std::atoi(std::string(line.substr(at + mark.size())).c_str());
    });
    DataFolder data;
    Session session(data.path, 7);
    if (!session.RunUntil([&] { return session.PopupOpen("MainMenu"); }, 20))
        throw std::runtime_error("no menu");
    session.RunUntil([] { return false; }, 1);  // the start's own writes settle
    auto* save = game::FindLiveSave(session.Application().World());
    auto* wallet = session.Service<core::IPlayerWalletService>();
    if (!save || !wallet) throw std::runtime_error("no save");
    wallet->AddCurrency("Coins", 1);  // a change waiting for the next write
    writeMs = -1;
    const auto started = Clock::now();
    save->SaveBatch();
    const double mainThread = Milliseconds(Clock::now() - started);
    // The save's worker runs on the machine's clock, not the game's: wait for it in real time.
    for (int waited = 0; writeMs < 0 && waited < 300; ++waited) {
        session.Driver().Step();
        ::usleep(10'000);
    }
    engine::log::SetListener(nullptr);
    engine::log::SetMinimumLevel(engine::log::Level::Warning);

    const std::string json = session.Do("save")["save"].dump();
    std::vector<double> writes, bares;
    for (int round = 0; round < SaveRounds; ++round) {
        const auto writeStarted = Clock::now();
        save->IO().WriteJson(json);
        writes.push_back(Milliseconds(Clock::now() - writeStarted));
        std::ifstream file(data.path / "compressedSave.gz", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        bares.push_back(BareWrite(data.path, bytes));
    }
    std::error_code ignored;
    return nlohmann::json{{"main", mainThread},
                          {"reported", writeMs.load()},
                          {"write", Median(writes)},
                          {"bare", Median(bares)},
                          {"bytes", std::filesystem::file_size(data.path / "compressedSave.gz", ignored)}}
        .dump();
}

void MeasureLogic(std::vector<Line>& lines) {
    const auto ten = InChild([] { return LogicSpeed(10); });
    const auto hundred = InChild([] { return LogicSpeed(100); });
    if (ten.contains("error") || hundred.contains("error")) {
        lines.push_back({"game logic without drawing", "failed", "", false});
    } else {
        // The budget is the game's: the machine's time inside its frames. `autoplay`'s reading of
        // the ground between frames is a player's thinking, shown beside it.
        const double played = ten["played"].get<double>();
        const double speedTen = played / ten["frames"].get<double>();
        const double costTen = ten["frames"].get<double>() / played;
        const double costHundred = hundred["frames"].get<double>() / hundred["played"].get<double>();
        lines.push_back(
            {"game logic, 10 workers",
             fmt::format("{:.0f} x real time ({:.0f} s of play; with autoplay's reading {:.0f} x, "
                         "main thread's time {:.0f} x)",
                         speedTen, played, played / ten["wall"].get<double>(),
                         played / ten["cpu"].get<double>()),
             ">= 100 x", speedTen >= 100});
        lines.push_back({"game logic, 100 workers against 10",
                         fmt::format("{:.1f} x the cost", costHundred / costTen), "<= 10 x",
                         costHundred / costTen <= 10});
    }
}

void MeasureRest(std::vector<Line>& lines) {
    MeasureDrawn(lines);
    const auto growth = InChild(MapGrowth);
    if (growth.contains("error"))
        lines.push_back({"map growth", growth["error"], "", false});
    else
        lines.push_back({"map growth with its navigation rebuild, slowest of 20",
                         fmt::format("{:.1f} ms (median {:.1f}; main thread's time {:.1f}, median {:.1f})",
                                     growth["max"].get<double>(), growth["median"].get<double>(),
                                     growth["cpuMax"].get<double>(), growth["cpuMedian"].get<double>()),
                         "<= 16 ms", growth["max"].get<double>() <= 16});
    const auto memory = InChild(MemoryOverRuns);
    if (memory.contains("error")) {
        lines.push_back({"memory over runs", memory["error"], "", false});
    } else {
        const double five = memory["five"].get<double>() / 1024,
                     hundredRuns = memory["hundred"].get<double>() / 1024;
        lines.push_back({"memory after 100 runs against 5",
                         fmt::format("{:.1f} MiB against {:.1f} MiB ({:+.1f}%)", hundredRuns, five,
                                     (hundredRuns / five - 1) * 100),
                         "within 5%", std::abs(hundredRuns / five - 1) <= 0.05});
    }
    const auto write = InChild(SaveWrite);
    if (write.contains("error")) {
        lines.push_back({"save write", write["error"], "", false});
    } else {
        const double main = write["main"].get<double>(), written = write["write"].get<double>(),
                     bare = write["bare"].get<double>();
        lines.push_back({fmt::format("save write of {} bytes against a bare write, sync and rename",
                                     write["bytes"].get<long>()),
                         fmt::format("median {:.2f} ms against {:.2f} ms of {} rounds ({:.1f} x; the worker "
                                     "reported {} ms for its write)",
                                     written, bare, SaveRounds, written / bare, write["reported"].get<int>()),
                         "<= 2 x", written <= 2 * bare});
        lines.push_back(
            {"save write, main thread's share", fmt::format("{:.2f} ms", main), "< 1 ms", main < 1});
    }
}

}  // namespace

int MeasureOne(std::ostream& out, const std::string& name) {
    if (name == "growth") {
        out << MapGrowth() << '\n';
    } else if (name == "busy") {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        out << BusyFrame() << '\n';
    } else if (name == "far") {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        out << FarFrames() << '\n';
    } else if (name == "logic10" || name == "logic100") {
        out << LogicSpeed(name == "logic10" ? 10 : 100) << '\n';
    } else {
        return 2;
    }
    return 0;
}

int MeasureFast(std::ostream& out, bool logicOnly) {
    out << "== Fast: each figure beside its budget (release build, simulated clock)\n";
    std::vector<Line> lines;
    MeasureLogic(lines);
    if (!logicOnly) MeasureRest(lines);
    int missed = 0;
    for (const auto& line : lines) {
        out << fmt::format("  [{}] {}: {}   budget {}\n", line.met ? "met   " : "MISSED", line.what,
                           line.measured, line.budget);
        missed += line.met ? 0 : 1;
    }
    out << fmt::format("  load average at the end: {}\n", LoadAverage());
    if (!logicOnly)
        out << "  build times: tools/build-times (a cold build, a one-file rebuild and the tests)\n";
    return missed;
}

}  // namespace bench
