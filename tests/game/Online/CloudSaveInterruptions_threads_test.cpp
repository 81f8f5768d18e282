#include "OnlineFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using online_test::CoinsCommand;
using online_test::Phone;
using Outcome = platform::ServiceScript::Outcome;
using Database = platform::LocalBackendDatabase;

/// What the cloud save is doing when the game goes.
enum class Flow { Taking, Keeping, Uploading };
/// How it goes: rebuilt at once, as a restart does, or closed and started later.
enum class Cut { Restart, Quit };

struct Step {
    Flow flow;
    const char* step;
    int before;  // calls of the step that go through first
};

/// Every database call of the three flows, in the order they make them.
constexpr Step Steps[] = {
    {Flow::Taking, Database::GetStep, 0},         {Flow::Taking, Database::GetOrderedStep, 0},
    {Flow::Taking, Database::RemoveStep, 0},      {Flow::Taking, Database::SetStep, 0},
    {Flow::Taking, Database::UpdateStep, 0},      {Flow::Taking, Database::GetStep, 1},
    {Flow::Taking, Database::SetStep, 1},         {Flow::Keeping, Database::GetStep, 0},
    {Flow::Keeping, Database::GetOrderedStep, 0}, {Flow::Keeping, Database::RemoveStep, 0},
    {Flow::Keeping, Database::SetStep, 0},        {Flow::Keeping, Database::UpdateStep, 0},
    {Flow::Keeping, Database::UpdateStep, 1},     {Flow::Uploading, Database::GetStep, 0},
    {Flow::Uploading, Database::UpdateStep, 0},
};

const char* Name(Flow flow) {
    switch (flow) {
        case Flow::Taking:
            return "taking";
        case Flow::Keeping:
            return "keeping";
        case Flow::Uploading:
            return "uploading";
    }
    return "";
}

constexpr int LocalCoins = 3;
constexpr int CloudCoins = 777;

struct CloudSaveCut : online_test::OnlineFixture {
    // A new device, with a new player, for each case.
    std::unique_ptr<backend_test::Device> device;
    std::unique_ptr<Phone> phonePtr;
    std::string uid;
    int devices = 0;

    Phone& PhoneOf() { return *phonePtr; }

    bool Settled() {
        return RunUntil(
            [&] { return !PhoneOf().authentication->IsProcessing() && PhoneOf().cloud->IsSettled(); });
    }
    std::string Path(std::string_view child) { return platform::ChildPath({"users", uid, child}); }
    std::optional<std::string> CloudText() {
        const auto json = CloudValue(PhoneOf(), Path("save"));
        if (!json) return std::nullopt;
        return nlohmann::json::parse(*json).get<std::string>();
    }
    void PutCloudCopy(std::uint64_t counter, int coins) {
        game::Save record = PhoneOf().Record();
        record.PlayTimeInSeconds = coins;
        record.LastCommandID = counter;
        game::CloudSaveMetadata meta;
        meta.LastCommandId = counter;
        meta.Version = "1.0.0";
        std::vector<platform::DatabaseChild> children;
        children.push_back({"meta", nlohmann::json(meta.ToJson()).dump()});
        children.push_back({"save", nlohmann::json(core::SerializeSave(record)).dump()});
        Await(device->database.UpdateChildren(platform::ChildPath({"users", uid}), std::move(children)));
    }
    /// Three backups already, so a new one prunes.
    void PutBackups() {
        for (int i = 0; i < 3; ++i) {
            const std::string key = device->database.NewPushKey();
            Await(device->database.Set(platform::ChildPath({"users", uid, "backupIds", key}),
                                       std::to_string(i)));
            Await(
                device->database.Set(platform::ChildPath({"users", uid, "backup", key, "save"}), "\"old\""));
        }
    }

    /// A device with a local save of `LocalCoins`, uploaded, and nothing at work.
    void Prepare() {
        phonePtr.reset();
        device = MakeDevice("device-" + std::to_string(++devices), "");
        phonePtr = std::make_unique<Phone>(*device, world, time);
        PhoneOf().Launch();
        ASSERT_TRUE(Settled());
        uid = *PhoneOf().Record().AuthenticationUserID;
        PhoneOf().save->Apply(CoinsCommand(LocalCoins));
        ASSERT_TRUE(RunUntil([&] {
            const auto text = CloudText();
            return text && nlohmann::json::parse(*text)["PlayTimeInSeconds"] == LocalCoins;
        }));
        ASSERT_TRUE(Settled());
        PutBackups();
    }

    /// Sets the flow going with the call `step.before` + 1 of its step stalled.
    void Begin(const Step& step) {
        if (step.flow == Flow::Taking) PutCloudCopy(PhoneOf().Record().LastCommandID + 500, CloudCoins);
        script.Next(step.step, Outcome::Normal, step.before);
        script.Next(step.step, Outcome::Stall);
        switch (step.flow) {
            case Flow::Taking:
                PhoneOf().Launch();  // the new sign-in finds the newer cloud copy
                break;
            case Flow::Keeping: {
                game::CloudSaveMetadata meta;
                meta.Version = "1.0.0";
                PhoneOf().cloud->ResolveConflict(false, meta);
                break;
            }
            case Flow::Uploading:
                PhoneOf().save->Apply(CoinsCommand(LocalCoins + 1));
                break;
        }
    }
};

TEST_F(CloudSaveCut, ARestartOrAQuitAtAnyDatabaseStepLosesNeitherCopy) {
    for (const Cut cut : {Cut::Restart, Cut::Quit}) {
        for (const Step& step : Steps) {
            SCOPED_TRACE(std::string(cut == Cut::Restart ? "restart" : "quit") + " while " + Name(step.flow) +
                         " at " + step.step + " #" + std::to_string(step.before));
            Prepare();
            Begin(step);
            ASSERT_TRUE(RunUntil([&] { return script.Pending(step.step) == 0; })) << "the step was reached";
            RunFor(3);
            ASSERT_FALSE(PhoneOf().cloud->IsSettled()) << "the step waits";

            if (cut == Cut::Restart) {
                script.Clear();
                PhoneOf().Launch();
            } else {
                PhoneOf().Close();
                script.Clear();
                PhoneOf().Launch();
            }
            ASSERT_TRUE(Settled());
            // Whichever copy won, both are whole: the local save loads, the cloud one is there.
            const int coins = PhoneOf().Record().PlayTimeInSeconds;
            EXPECT_TRUE(coins == LocalCoins || coins == LocalCoins + 1 || coins == CloudCoins) << coins;
            const auto cloud = CloudText();
            ASSERT_TRUE(cloud);
            const auto cloudRecord = nlohmann::json::parse(*cloud, nullptr, false);
            ASSERT_TRUE(cloudRecord.is_object());
            EXPECT_TRUE(cloudRecord["PlayTimeInSeconds"].is_number());
            if (PhoneOf().reloads > 0) {
                // It was taken after all: the next start plays it.
                PhoneOf().reloads = 0;
                PhoneOf().Launch();
                ASSERT_TRUE(Settled());
                EXPECT_EQ(PhoneOf().Record().PlayTimeInSeconds, CloudCoins);
            }
            EXPECT_LE(Await(device->database.GetOrderedByKey(Path("backupIds"))).size(), 3u);
        }
    }
}

}  // namespace
