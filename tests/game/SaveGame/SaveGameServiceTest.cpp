/*
 * Exercises the save service against real files in temporary folders, from loading and batching to
 * recovery from bad files, cloud replacement and the drive command. A command changes the record
 * in memory at once and counts as pending. A request then takes the text of the record for a later
 * write, and the pending count falls when that write has succeeded. Batch commands wait for
 * SaveBatch, while force commands bring their own request. Tests poll the count or a listener to
 * see a write end, and use Dispose, which finishes a requested write, to hand state to the next
 * service.
 */
#include "SaveTestSupport.h"

#include "core/Development/CrashlyticsHelper.h"
#include "core/SaveGame/SaveFileCodec.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Hash.h"

#include "engine/host/Application.h"
#include "engine/host/Driver.h"
#include "game/SaveGame/SaveDriveCommand.h"
#include "platform/CrashReporter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>

namespace {

using namespace savetest;
using namespace std::chrono_literals;

// Short delays for tests that wait for real writes. Tests in which a request must stay unwritten
// for a while pass longer ones, up to 1000ms.
constexpr core::SaveWriteLoop::Timing Fast{5ms, 20ms};

// A file that cannot be read gives a marker text, so a failed comparison prints something readable
// instead of throwing.
std::string Bytes(const std::filesystem::path& path) {
    return engine::ReadWholeFile(path).value_or("<none>");
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of the
    // statement, so the content is on disk before a service opens the file.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(SaveGameService, AFreshStartHasANewRecordAndWritesNothingUntilAsked) {
    TempFolder folder;
    Service service(Environment(folder, nullptr, "2.3.4"), Fast);
    service.Initialize();
    EXPECT_EQ(service.Save().Version, "2.3.4");
    EXPECT_EQ(service.Save().LastCommandID, 0u);
    SetCoins first(5);
    service.Apply(std::move(first));
    // The first command carries id 0, and the counter in the save then stands at 1, one past it.
    EXPECT_EQ(first.CommandID, 0u);
    EXPECT_EQ(service.Save().LastCommandID, 1u);
    EXPECT_EQ(service.BatchCount(), 1);
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(std::filesystem::exists(folder.File()));  // a batch command waits for a request
    service.Dispose();
    EXPECT_FALSE(std::filesystem::exists(folder.File()));  // and quitting asks for none
}

TEST(SaveGameService, RequestsCoalesceIntoOneWriteAndRequestsWithNothingPendingAreDropped) {
    TempFolder folder;
    Service service(Environment(folder), {50ms, 50ms});
    std::atomic<int> writes = 0;
    auto subscription = service.OnSavedLocaly([&](const std::string&) { ++writes; });
    service.Initialize();

    service.SaveBatch();  // nothing pending
    std::this_thread::sleep_for(80ms);
    EXPECT_EQ(writes, 0);

    // Three force commands bring three requests, all well inside the 50 ms delay, and end in one
    // write that holds the last value, 3.
    for (int seconds = 1; seconds <= 3; ++seconds) service.Apply(ForcePlayTime(seconds));
    ASSERT_TRUE(Eventually([&] { return service.BatchCount() == 0; }));
    // Leaves room for a second write to show itself; checking the count at once could miss it.
    std::this_thread::sleep_for(120ms);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(ReadBack(folder)->PlayTimeInSeconds, 3);

    service.Apply(SetCoins(7));
    service.SaveBatch();
    ASSERT_TRUE(Eventually([&] { return writes == 2; }));
    EXPECT_EQ(ReadBack(folder)->PlayerWallet.CurrencyAmounts.At("Coins"), 7);
    // The kept text equals a fresh serialization here because nothing was applied after the last
    // request.
    EXPECT_EQ(service.GetSaveJson(), core::SerializeSave(service.Save()));
}

TEST(SaveGameService, ACommandAppliedAfterARequestWaitsForTheNextOne) {
    TempFolder folder;
    // The long delay keeps the write from running before the second command is applied, so the
    // result does not depend on which thread is faster.
    Service service(Environment(folder), {1000ms, 1000ms});
    service.Initialize();
    service.Apply(SetCoins(1));
    service.SaveBatch();
    service.Apply(SetCoins(2));  // after the text was taken
    service.Dispose();           // finishes the requested write
    EXPECT_EQ(ReadBack(folder)->PlayerWallet.CurrencyAmounts.At("Coins"), 1);
    // The write covers just the command applied before the request, so one of the two is still
    // pending.
    EXPECT_EQ(service.BatchCount(), 1);
}

TEST(SaveGameService, AWriteRequestedJustBeforeDisposalIsFinishedBeforeTheNextServiceReads) {
    TempFolder folder;
    for (int round = 1; round <= 5; ++round) {
        // With a delay of a second the file would not be written within the round, so the value
        // gets there because Dispose finishes the write. Round 1 finds an empty folder and reads
        // 0, round 2 reads 1, and so on.
        Service service(Environment(folder), {1000ms, 1000ms});
        service.Initialize();
        EXPECT_EQ(service.Save().PlayTimeInSeconds, round - 1);
        service.Apply(SetCoins(round));
        service.Save().PlayTimeInSeconds = round;  // a direct writer, then its request
        // The text is taken at this call, so the direct change above it is written together with
        // the coins.
        service.SaveBatch();
        service.Dispose();
    }
    EXPECT_EQ(ReadBack(folder)->PlayTimeInSeconds, 5);
}

TEST(SaveGameService, AFailureAtEachFileStepKeepsTheOldSaveAndTheWriteSucceedsOnceLifted) {
    for (auto step : {engine::FileStep::Open, engine::FileStep::Write, engine::FileStep::Sync,
                      engine::FileStep::Close, engine::FileStep::Rename, engine::FileStep::SyncFolder}) {
        SCOPED_TRACE(static_cast<int>(step));
        TempFolder folder;
        LogCapture log;
        Service service(Environment(folder), Fast);
        service.Initialize();
        service.Apply(ForcePlayTime(1));
        // A good save must be on disk before the fault is switched on, or there would be no old
        // content to compare with.
        ASSERT_TRUE(Eventually([&] { return service.BatchCount() == 0; }));
        const std::string before = Bytes(folder.File());

        std::atomic<bool> failing = true;
        // The hook is asked at the steps of a write and fails just the chosen one while the switch
        // is on. The switch is atomic because the write may run on another thread.
        service.IO().SetFault([&](engine::FileStep at) { return failing && at == step; });
        service.Apply(ForcePlayTime(2));
        // No new request is made after the first failure, so a second failure line proves that the
        // loop tries again by itself.
        ASSERT_TRUE(Eventually([&] { return log.Count("Failed to save game: ") >= 2; }));  // retried
        // A failed write leaves its command pending, so the change is not lost while the retries
        // go on.
        EXPECT_EQ(service.BatchCount(), 1);
        if (step != engine::FileStep::SyncFolder) {  // the new file is in place before the folder syncs
            EXPECT_EQ(Bytes(folder.File()), before);
            EXPECT_EQ(ReadBack(folder)->PlayTimeInSeconds, 1);
        }
        failing = false;
        ASSERT_TRUE(Eventually([&] { return service.BatchCount() == 0; }));
        EXPECT_EQ(ReadBack(folder)->PlayTimeInSeconds, 2);
        for (const auto& entry :
             std::filesystem::directory_iterator(folder.path))  // no temporary left behind
            EXPECT_EQ(entry.path().filename(), "compressedSave.gz");
    }
}

TEST(SaveGameService, UnreadableFilesStartANewSaveAndTheirBytesAreKept) {
    const core::FileCompressor compressor(Names);
    const std::string valid = core::SaveFileCodec::Encode(compressor, core::SerializeSave(game::Save{}));
    std::string flipped = valid;
    // Changes one bit and leaves the length alone, so the damage can be noticed only from the
    // content.
    flipped[flipped.size() / 2] ^= 0x10;
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(3);
    std::string noise(512, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // Well-formed JSON, nested 5000 levels deep. It has to end in an ordinary error like the other
    // cases rather than exhaust the stack.
    const std::string deep = "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
    struct Case {
        std::string name, bytes;
    };
    // First come bytes that do not decode as a save file, then texts that decode but are not a
    // usable JSON object, and last objects whose members have the wrong form. Loading has to treat
    // them all alike.
    for (const auto& [name, bytes] : std::vector<Case>{
             {"empty", ""},
             {"truncated", valid.substr(0, valid.size() / 2)},
             {"bit flipped", flipped},
             {"random", noise},
             {"plain gzip", core::SaveFileCodec::Gzip("hello")},
             {"not JSON", core::SaveFileCodec::Encode(compressor, "not json at all")},
             {"JSON array", core::SaveFileCodec::Encode(compressor, "[1,2,3]")},
             {"deeply nested", core::SaveFileCodec::Encode(compressor, deep)},
             {"bad version", core::SaveFileCodec::Encode(compressor, R"({"Version":"one"})")},
             {"wrong kind", core::SaveFileCodec::Encode(compressor, R"({"PlayTimeInSeconds":"long"})")},
         }) {
        SCOPED_TRACE(name);
        TempFolder folder;
        WriteBytes(folder.File(), bytes);
        LogCapture log;
        Service service(Environment(folder), Fast);
        service.Initialize();
        EXPECT_EQ(service.Save().PlayTimeInSeconds, 0);
        EXPECT_EQ(service.Save().Version, "1.0.0");
        EXPECT_EQ(log.Lines(engine::log::Level::Error).size(), 1u);
        // The copy has to exist as soon as loading is over, because the next write takes the place
        // of the original.
        EXPECT_EQ(Bytes(folder.path / "compressedSave.gz.bad"), bytes);

        service.Apply(ForcePlayTime(9));  // the next write replaces the unreadable file
        ASSERT_TRUE(Eventually([&] { return service.BatchCount() == 0; }));
        EXPECT_EQ(ReadBack(folder)->PlayTimeInSeconds, 9);
    }
}

TEST(SaveGameService, ATextThatDoesNotReadAsTheRecordIsToldToTheCrashReportersLog) {
    struct CrashLog final : platform::ICrashReporter {
        void Log(std::string_view message) override { lines.emplace_back(message); }
        void RecordNonFatal(std::string_view, std::string_view) override {}
        void SetUserId(std::string_view) override {}
        void ReportUncaughtExceptionsAsFatal() override {}
        std::vector<std::string> lines;
    } crashes;
    core::CrashlyticsHelper::Use(&crashes);
    struct Case {
        std::string json;
        std::vector<std::string> lines;
    };
    // The lines are compared whole. A member of the wrong kind is named in exactly one line, and a
    // text that fits the record adds none.
    for (const auto& [json, lines] : std::vector<Case>{
             {R"({"PlayTimeInSeconds":"long"})",
              {"Failed to load local save game: member PlayTimeInSeconds is not a number"}},
             {R"({"PlayTimeInSeconds":5})", {}},
             {"not json", {}},  // undecodable texts go to the log only
         }) {
        SCOPED_TRACE(json);
        // One reporter serves all cases, so lines from the previous one have to go first.
        crashes.lines.clear();
        TempFolder folder;
        WriteBytes(folder.File(), core::SaveFileCodec::Encode(core::FileCompressor(Names), json));
        LogCapture log;
        Service service(Environment(folder), Fast);
        service.Initialize();
        EXPECT_EQ(crashes.lines, lines);
    }
    // The helper still points at the local reporter, which dies with this function, so it is
    // cleared before later tests can log through it.
    core::CrashlyticsHelper::Use(nullptr);
}

TEST(SaveGameService, AKeptCopyIsNeverReplacedByADifferentOne) {
    TempFolder folder;
    // The second content differs from the kept copy and takes the next name, .bad.1. The third
    // equals the first, which is already kept, so no .bad.2 appears.
    for (const std::string bytes : {"first", "second", "first"}) {
        WriteBytes(folder.File(), bytes);
        Service service(Environment(folder), Fast);
        service.Initialize();
        service.Dispose();
    }
    EXPECT_EQ(Bytes(folder.path / "compressedSave.gz.bad"), "first");
    EXPECT_EQ(Bytes(folder.path / "compressedSave.gz.bad.1"), "second");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "compressedSave.gz.bad.2"));
}

TEST(SaveGameService, ReadingStampsTheVersionAndStoresTheHashOfTheText) {
    TempFolder folder;
    const core::FileCompressor compressor(Names);
    // This text has no Version and a null HapticsSave. The version is filled in from the
    // environment as 1.2.0, and the null loads as a default record with Enabled true.
    const std::string old = R"({"PlayTimeInSeconds":77,"HapticsSave":null})";
    WriteBytes(folder.File(), core::SaveFileCodec::Encode(compressor, old));
    PreferenceLog preferences;
    Service service(Environment(folder, &preferences, "1.2.0"), Fast);
    service.Initialize();
    EXPECT_EQ(service.Save().PlayTimeInSeconds, 77);
    EXPECT_EQ(service.Save().Version, "1.2.0");
    EXPECT_TRUE(service.Save().HapticsSave.Enabled);
    // The hash covers the JSON text as it was read, before the new version is stamped, and not the
    // encoded bytes of the file.
    EXPECT_EQ(preferences.values.at("LastReadHash"), engine::Sha256Hex(old));
}

TEST(SaveGameService, ACloudSaveThatIsNotASaveIsRefusedAndWritingGoesOn) {
    TempFolder folder;
    LogCapture log;
    Service service(Environment(folder), Fast);
    service.Initialize();
    service.Apply(ForcePlayTime(1));
    ASSERT_TRUE(Eventually([&] { return service.BatchCount() == 0; }));

    // One text is not JSON and the other has a member of the wrong kind. Both are turned down with
    // one error line, and the write that follows shows that the loop still runs.
    EXPECT_FALSE(service.ForceUpdateFromCloud("garbage"));
    EXPECT_FALSE(service.ForceUpdateFromCloud(R"({"PlayTimeInSeconds":"x"})"));
    EXPECT_EQ(log.Lines(engine::log::Level::Error).size(), 2u);
    service.Apply(ForcePlayTime(2));
    ASSERT_TRUE(Eventually([&] { return service.BatchCount() == 0; }));
    EXPECT_EQ(ReadBack(folder)->PlayTimeInSeconds, 2);

    const std::string cloud = R"({"PlayTimeInSeconds":500,"Version":"1.0.0"})";
    // An accepted cloud text takes over the file and ends the writing of the local record, so a
    // later command cannot overwrite it.
    EXPECT_TRUE(service.ForceUpdateFromCloud(cloud));
    service.Apply(ForcePlayTime(3));  // no longer written
    // Several times the Fast delays, enough for an unwanted write to land.
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(ReadBack(folder)->PlayTimeInSeconds, 500);
    core::SaveGameIO io(Environment(folder));
    EXPECT_EQ(io.ReadJsonFromDisk().json, cloud);  // the text as given
}

TEST(SaveGameService, ACloudSaveThatCannotBeWrittenLeavesTheLocalSaveBeingWritten) {
    TempFolder folder;
    LogCapture log;
    Service service(Environment(folder), Fast);
    service.Initialize();
    service.Apply(ForcePlayTime(1));
    ASSERT_TRUE(Eventually([&] { return service.BatchCount() == 0; }));
    service.Apply(SetCoins(8));  // pending when the cloud save comes

    std::atomic<bool> failing = true;
    service.IO().SetFault([&](engine::FileStep at) { return failing && at == engine::FileStep::Write; });
    // Here the text itself is valid and the file step fails, so the call has to undo the switch to
    // the cloud save and return false.
    EXPECT_FALSE(service.ForceUpdateFromCloud(R"({"PlayTimeInSeconds":500,"Version":"1.0.0"})"));
    EXPECT_EQ(log.Count("[CloudSave] The cloud save could not be written"), 1u);
    failing = false;
    // SetCoins is a batch command and the test makes no request for it, yet the count falls to 0:
    // the failed replacement has the local record written again on its own.
    ASSERT_TRUE(Eventually([&] { return service.BatchCount() == 0; }));
    service.Apply(ForcePlayTime(4));
    ASSERT_TRUE(Eventually([&] { return service.BatchCount() == 0; }));
    const auto saved = ReadBack(folder);
    EXPECT_EQ(saved->PlayTimeInSeconds, 4);
    EXPECT_EQ(saved->PlayerWallet.CurrencyAmounts.GetValueOrDefault("Coins", 0), 8);
}

// Puts an easily searched token and address into the record, and as a force command has them
// written without a further request.
class SetAppleCredentials final : public game::ForceCommand {
public:
    void Execute() override {
        Save().AppleSave.Token = "tok-7f3a9c";
        Save().AppleSave.Email = "player@example.com";
    }
};

TEST(SaveGameService, TheSignInTokenNeverAppearsInALog) {
    TempFolder folder;
    LogCapture log;
    {
        // The inner scope ends this service before the next one reads the same file. The log is
        // captured across both, so the output of writing and of loading is searched.
        Service service(Environment(folder), Fast);
        service.Initialize();
        service.Apply(SetAppleCredentials());
        ASSERT_TRUE(Eventually([&] { return service.BatchCount() == 0; }));
    }
    Service again(Environment(folder), Fast);
    again.Initialize();
    // The token has to survive the trip through the file; it is kept out of the log, not out of
    // the save.
    EXPECT_EQ(again.Save().AppleSave.Token, "tok-7f3a9c");
    const std::string all = log.All();
    EXPECT_EQ(all.find("tok-7f3a9c"), std::string::npos);
    EXPECT_NE(all.find("player@example.com"), std::string::npos);  // every other member is printed
    EXPECT_EQ(log.Count("Game saved in "), 1u);
    EXPECT_EQ(log.Count("Game loaded in "), 1u);
}

// Breaks off inside Execute, to show what such a command leaves behind.
class Failing final : public game::BatchCommand {
public:
    void Execute() override { throw std::runtime_error("broken"); }
};

TEST(SaveGameService, ACommandThatThrowsTakesItsIdButIsNotPendingAndStopsTheArray) {
    TempFolder folder;
    Service service(Environment(folder), Fast);
    service.Initialize();
    ForcePlayTime before(1);
    Failing failing;
    SetCoins after(2);
    // The commands run in array order. The throw of the second keeps the third from running, so
    // two ids are used up and Coins never enters the record.
    core::Command<game::Save>* commands[] = {&before, &failing, &after};
    EXPECT_THROW(service.ApplyCommands(commands), std::runtime_error);
    EXPECT_EQ(service.Save().LastCommandID, 2u);
    EXPECT_FALSE(service.Save().PlayerWallet.CurrencyAmounts.ContainsKey("Coins"));
    // Reaching 0 also shows that the command that threw was not counted, since nothing would ever
    // clear it.
    ASSERT_TRUE(
        Eventually([&] { return service.BatchCount() == 0; }));  // the force command was still written
    EXPECT_EQ(ReadBack(folder)->PlayTimeInSeconds, 1);
}

}  // namespace

namespace {

TEST(SaveDriveCommand, TheDriverAnswersTheLiveSaveWithoutTheToken) {
    savetest::TempFolder folder;
    engine::Options options;
    options.dataDir = folder.path / "data";
    options.assetDirs = {engine::BuiltInAssetsDir()};
    auto wallClock = std::make_shared<engine::SimulatedWallClock>(0);
    engine::Application application(options, wallClock);
    engine::Driver driver(application, *wallClock);

    // Without a function that yields the service the command is still known to the driver, but it
    // answers with an error.
    game::AddSaveDriveCommand(driver);  // no entry context yet
    EXPECT_EQ(nlohmann::json::parse(driver.Execute("save"))["error"], "the save is not loaded");

    // The application's own names key the file, and its preferences hold the hash of a read.
    const auto environment = game::MakeSaveGameEnvironment(application);
    EXPECT_EQ(environment.folder, options.dataDir);
    EXPECT_EQ(environment.names.company, "Quenbry");
    EXPECT_EQ(environment.version, application.Settings().Version());
    savetest::Service service(environment, Fast);
    service.Initialize();
    service.Apply(SetAppleCredentials());
    service.Apply(savetest::SetCoins(12));
    // Adding the command again replaces the earlier answer. The coins have not been requested for
    // writing yet, so the 12 below has to come from the record in memory and not from the file.
    game::AddSaveDriveCommand(driver, [&] { return &service; });
    const auto answer = nlohmann::json::parse(driver.Execute("save"));
    EXPECT_EQ(answer["ok"], true);
    // The map is serialized as a list of pairs, and the coins are its first entry.
    EXPECT_EQ(answer["save"]["PlayerWallet"]["CurrencyAmounts"]["pairs"][0]["value"], 12);
    EXPECT_EQ(answer["save"]["AppleSave"]["Email"], "player@example.com");
    // The whole answer is searched as text, so the token may not turn up under another member
    // either.
    EXPECT_EQ(driver.Execute("save").find("tok-7f3a9c"), std::string::npos);

    // The coins are a batch command and need this request before the count can reach 0.
    service.SaveBatch();
    ASSERT_TRUE(savetest::Eventually([&] { return service.BatchCount() == 0; }));
    savetest::Service again(environment, Fast);
    again.Initialize();
    // The first service found no save in the fresh folder, so it takes a second one to read a text
    // and store its hash, which is 64 hex digits long for SHA-256.
    EXPECT_EQ(application.Preferences().GetString("LastReadHash").size(), 64u);
}

}  // namespace

namespace {

TEST(SaveGameService, ALegacySaveMovesToTheEncryptedFileOnce) {
    savetest::TempFolder folder;
    WriteBytes(folder.path / "save.gz", core::SaveFileCodec::EncodeLegacy(R"({"PlayTimeInSeconds":42})"));
    core::SaveGameIO io(savetest::Environment(folder));
    // Called directly on the file layer, with no service involved. It moves the content into the
    // current file and removes the old one.
    io.TryMigrateFromLegacySave();
    EXPECT_FALSE(std::filesystem::exists(folder.path / "save.gz"));
    EXPECT_EQ(savetest::ReadBack(folder)->PlayTimeInSeconds, 42);

    // The value 1 differs from the migrated 42, so a second migration that overwrote the current
    // file would be seen.
    WriteBytes(folder.path / "save.gz", core::SaveFileCodec::EncodeLegacy(R"({"PlayTimeInSeconds":1})"));
    io.TryMigrateFromLegacySave();  // a current file wins
    EXPECT_EQ(savetest::ReadBack(folder)->PlayTimeInSeconds, 42);
}

TEST(SaveGameService, ListenersMayOutliveTheService) {
    savetest::TempFolder folder;
    // The handles live outside the inner scope, so they are disposed after the service is gone,
    // and that has to be harmless. There is no assertion, because ending without a crash is the
    // check.
    engine::Disposable saved, changed;
    {
        savetest::Service service(savetest::Environment(folder), Fast);
        saved = service.OnSavedLocaly([](const std::string&) {});
        changed = service.OnSaveChanged([](game::Save&) {});
        service.Initialize();
    }
    saved.Dispose();
    changed.Dispose();
}

}  // namespace
