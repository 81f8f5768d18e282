/*
 * Runs the cloud save end to end on one or two simulated phones that share a backend. Local
 * commands raise the save's counter, the updater uploads the written text with its metadata, and a
 * sign-in or a launch compares both copies again. The tests drive frames until a state is reached,
 * then read the cloud database or launch again to see what lasted. Scripted failures and stalls
 * cut into single database steps. A cloud copy being taken shows as a rise in `reloads`, after
 * which the test itself has to launch the phone again.
 */
#include "OnlineFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using game::ProviderType;
using online_test::CoinsCommand;
using online_test::OnlineFixture;
using online_test::Phone;

struct CloudSave : OnlineFixture {
    // The phones hold references to the devices, so the devices are declared first and destroyed
    // last. Both use the same player name, which lets a link on the second phone lead to the first
    // one's account.
    std::unique_ptr<backend_test::Device> deviceA = MakeDevice("a", "player-one");
    std::unique_ptr<backend_test::Device> deviceB = MakeDevice("b", "player-one");
    Phone first{*deviceA, world, time};
    Phone second{*deviceB, world, time};

    // A failed ASSERT in here leaves this helper but not the calling test, which then goes on with
    // a phone that is not active.
    void Start(Phone& phone) {
        phone.Launch();
        ASSERT_TRUE(RunUntil([&] { return phone.cloud->IsActive(); }));
    }
    void Play(Phone& phone, int coins, int commands = 1) {
        for (int i = 0; i < commands; ++i) phone.save->Apply(CoinsCommand(coins));
    }
    // Both children are JSON strings that themselves contain JSON, so the text is encoded once
    // more: {"a":1} is stored as "{\"a\":1}". `Text` takes off just that outer layer. The write
    // goes through device A whichever phone is under test, and past the updater.
    void PutCloudCopy(const std::string& uid, const game::CloudSaveMetadata& meta, const std::string& text) {
        std::vector<platform::DatabaseChild> children;
        children.push_back({"meta", nlohmann::json(meta.ToJson()).dump()});
        children.push_back({"save", nlohmann::json(text).dump()});
        Await(deviceA->database.UpdateChildren(platform::ChildPath({"users", uid}), std::move(children)));
    }
    // Dereferences the id without a check, so it may be called only once a sign-in has stored one.
    std::string Uid(Phone& phone) { return *phone.Record().AuthenticationUserID; }
    std::optional<std::string> Text(Phone& phone, const std::string& uid, const std::string& child) {
        const auto json = CloudValue(phone, platform::ChildPath({"users", uid, child}));
        if (!json) return std::nullopt;
        return nlohmann::json::parse(*json).get<std::string>();
    }
    // Gives nothing both when no metadata is there and when its text does not parse.
    std::optional<game::CloudSaveMetadata> CloudMeta(Phone& phone, const std::string& uid) {
        const auto text = Text(phone, uid, "meta");
        return text ? game::CloudSaveMetadata::Parse(*text) : std::nullopt;
    }
    std::vector<platform::DatabaseChild> Backups(Phone& phone, const std::string& uid) {
        return Await(phone.device.database.GetOrderedByKey(platform::ChildPath({"users", uid, "backup"})));
    }
    /// Waits until the sign-in is over and the cloud save has nothing at work.
    bool Settled(Phone& phone) {
        return RunUntil([&] { return !phone.authentication->IsProcessing() && phone.cloud->IsSettled(); });
    }
    // Looks up the user id again on each poll, so it follows a change of account. A higher counter
    // put there by someone else satisfies it too.
    bool Uploaded(Phone& phone, std::uint64_t atLeast) {
        return RunUntil([&] {
            const auto meta = CloudMeta(phone, Uid(phone));
            return meta && meta->LastCommandId >= atLeast;
        });
    }
};

TEST_F(CloudSave, ActivatesWithoutACloudCopyAndUploadsTheWrittenTextAfterAWrite) {
    Start(first);
    const std::string uid = Uid(first);
    EXPECT_EQ(first.Record().CloudUserID, uid);
    RunFor(20);
    Play(first, 120);
    ASSERT_TRUE(RunUntil([&] {
        const auto save = Text(first, uid, "save");
        return save && nlohmann::json::parse(*save)["PlayTimeInSeconds"] == 120;
    }));
    const auto meta = CloudMeta(first, uid);
    const auto save = Text(first, uid, "save");
    ASSERT_TRUE(save);
    const auto written = nlohmann::json::parse(*save);
    EXPECT_EQ(written["PlayTimeInSeconds"], 120);
    EXPECT_EQ(meta->LastCommandId, written["LastCommandID"].get<std::uint64_t>())
        << "the meta describes its text";
    EXPECT_EQ(meta->Version, "1.0.0");
}

TEST_F(CloudSave, AFailedUploadIsTriedAgainWithTheNextSave) {
    Start(first);
    const std::string uid = Uid(first);
    // No frame runs between the end of `Start` and this line, so an upload for the start's own
    // write cannot slip through before the failures begin.
    script.Always(platform::LocalBackendDatabase::UpdateStep, platform::ServiceScript::Outcome::Fail);
    Play(first, 5);
    RunFor(20);
    EXPECT_FALSE(Text(first, uid, "save")) << "the upload failed";
    script.Clear();
    Play(first, 7);
    EXPECT_TRUE(Uploaded(first, first.Record().LastCommandID)) << "and the next save went up";
}

TEST_F(CloudSave, AnUploadCutShortByASignInGoesUpAfterIt) {
    Start(first);
    ASSERT_TRUE(Uploaded(first, first.Record().LastCommandID)) << "the start's own write is up";
    // The round that a write starts hangs on the cloud's answer; a sign-in then ends that round.
    script.Next(platform::LocalBackendDatabase::GetStep, platform::ServiceScript::Outcome::Stall);
    Play(first, 5);
    // The trailing comma makes the match exact: without it, a search for counter 12 would also
    // find 123.
    const std::string written = "\"LastCommandID\":" + std::to_string(first.Record().LastCommandID) + ",";
    ASSERT_TRUE(RunUntil([&] { return first.save->GetSaveJson().find(written) != std::string::npos; }));
    RunFor(5);
    script.Clear();
    // No command is applied after the stall, so only the write from before can account for the
    // upload that follows.
    first.events->OnAuthenticationChanged().Publish();
    EXPECT_TRUE(Uploaded(first, first.Record().LastCommandID))
        << "the write still goes up, without waiting for the next one";
}

TEST_F(CloudSave, WhileActiveAWriteGoesUpOnlyOverACloudCopyWithALowerCounter) {
    // The cloud copy of another device that wrote meanwhile; the next write here lands at `written`.
    // Each case starts the game again over what the one before left in the cloud.
    struct Case {
        std::int64_t cloudAboveWritten;
        bool replaced;
    };
    // With a next write at 13, the cloud copy stands at 12, 13 or 18. Only 12 is replaced; an
    // equal counter is enough to keep the other device's text.
    for (const auto [above, replaced] : {Case{-1, true}, {0, false}, {5, false}}) {
        SCOPED_TRACE(above);
        Start(first);
        const std::string uid = Uid(first);
        ASSERT_TRUE(Uploaded(first, first.Record().LastCommandID));
        ASSERT_TRUE(Settled(first));
        const std::uint64_t written = first.Record().LastCommandID + 1;
        game::CloudSaveMetadata meta;
        // The sum is done in signed numbers because the offset can be -1.
        meta.LastCommandId = static_cast<std::uint64_t>(static_cast<std::int64_t>(written) + above);
        meta.Version = "1.0.0";
        const std::string other = R"({"other":"device"})";
        PutCloudCopy(uid, meta, other);
        Play(first, 9);
        ASSERT_EQ(first.Record().LastCommandID, written);
        const std::string landed = "\"LastCommandID\":" + std::to_string(written) + ",";
        ASSERT_TRUE(RunUntil([&] { return first.save->GetSaveJson().find(landed) != std::string::npos; }));
        // That nothing is uploaded cannot be waited for as a condition, so a fixed stretch of
        // frames gives a wrong upload time to happen.
        RunFor(120);
        ASSERT_TRUE(Settled(first));
        EXPECT_EQ(Text(first, uid, "save") != other, replaced);
        EXPECT_EQ(CloudMeta(first, uid)->LastCommandId, replaced ? written : meta.LastCommandId);
    }
}

// The first phone applies 12 commands and the second a single one, so after the link the cloud
// counter is the higher and the cloud copy wins. The second phone's text must reach the backups
// before it is replaced.
TEST_F(CloudSave, ASecondDeviceOfTheSameAccountTakesTheCloudCopyAndKeepsItsOwnAsABackup) {
    Start(first);
    first.authentication->LinkWithProvider(ProviderType::GooglePlayGames, nullptr);
    ASSERT_TRUE(RunUntil([&] { return first.cloud->IsActive() && !first.authentication->IsProcessing(); }));
    Play(first, 500, 12);
    const std::uint64_t counter = first.Record().LastCommandID;
    ASSERT_TRUE(Uploaded(first, counter - 1));
    const std::string owner = Uid(first);

    Start(second);
    Play(second, 7);
    // The backup is the text this device last wrote: wait for the write of 7 to finish.
    ASSERT_TRUE(RunUntil(
        [&] { return second.save->GetSaveJson().find("\"PlayTimeInSeconds\":7,") != std::string::npos; }));
    second.authentication->LinkWithProvider(ProviderType::GooglePlayGames, nullptr);
    ASSERT_TRUE(RunUntil([&] { return second.reloads == 1; }));
    EXPECT_EQ(second.appState.restarts, 1);
    EXPECT_FALSE(CloudMeta(second, owner)->ForceUpdate);
    const auto backups = Backups(second, owner);
    ASSERT_EQ(backups.size(), 1u);
    // Two parses are needed: the backup is an object, and its "save" is a string that holds the
    // save's own JSON.
    const auto kept =
        nlohmann::json::parse(nlohmann::json::parse(backups[0].Json)["save"].get<std::string>());
    EXPECT_EQ(kept["PlayTimeInSeconds"], 7) << "the second device's own save is the backup";

    // The restart hook of `Phone` only counts, so this launch stands in for the real restart and
    // loads the copy that was taken.
    second.Launch();
    EXPECT_EQ(second.Record().PlayTimeInSeconds, 500);
    EXPECT_EQ(second.Record().AuthenticationUserID, owner);
}

TEST_F(CloudSave, AnotherUsersLowerCopyIsBackedUpBeforeTheFirstUpload) {
    Start(first);
    first.authentication->LinkWithProvider(ProviderType::GooglePlayGames, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !first.authentication->IsProcessing(); }));
    Play(first, 30);
    const std::string owner = Uid(first);
    ASSERT_TRUE(RunUntil([&] {
        const auto save = Text(first, owner, "save");
        return save && nlohmann::json::parse(*save)["PlayTimeInSeconds"] == 30;
    }));
    // Closed so that the first phone cannot write to the shared account while the second one takes
    // it over.
    first.Close();

    Start(second);
    // With 40 commands the local counter is the higher, so the sign-in activates without a reload.
    // The other user's 30 is therefore overwritten by the next upload, and the backup is its only
    // remaining copy.
    Play(second, 900, 40);  // far more changes than the cloud copy
    RunFor(20);
    second.authentication->LinkWithProvider(ProviderType::GooglePlayGames, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Uid(second) == owner && second.cloud->IsActive(); }));
    EXPECT_EQ(second.reloads, 0);
    Play(second, 901);
    ASSERT_TRUE(RunUntil([&] {
        const auto save = Text(second, owner, "save");
        return save && nlohmann::json::parse(*save)["PlayTimeInSeconds"] == 901;
    }));
    const auto backups = Backups(second, owner);
    ASSERT_EQ(backups.size(), 1u);
    const auto kept =
        nlohmann::json::parse(nlohmann::json::parse(backups[0].Json)["save"].get<std::string>());
    EXPECT_EQ(kept["PlayTimeInSeconds"], 30);
}

TEST_F(CloudSave, ACloudTextThatDoesNotLoadIsRefusedAndTheLocalSaveGoesOn) {
    Start(first);
    const std::string uid = Uid(first);
    Play(first, 44);
    RunFor(30);
    game::CloudSaveMetadata meta;
    // A counter of 1000 makes the rules choose the cloud copy, so it is the broken text and not a
    // lower counter that keeps it out.
    meta.LastCommandId = 1000;
    meta.Version = "1.0.0";
    PutCloudCopy(uid, meta, "{ not a save");
    first.Launch();
    RunFor(120);
    EXPECT_EQ(first.reloads, 0);
    first.Launch();
    EXPECT_EQ(first.Record().PlayTimeInSeconds, 44);
}

// Four old backups and the new one make five, so the two oldest must go: old entries 2 and 3 move
// to places 0 and 1, and the new one comes last. This relies on push keys sorting in the order
// they were made.
TEST_F(CloudSave, KeepsAtMostThreeBackups) {
    Start(first);
    const std::string uid = Uid(first);
    for (int i = 0; i < 4; ++i) {
        const std::string key = deviceA->database.NewPushKey();
        Await(
            deviceA->database.Set(platform::ChildPath({"users", uid, "backupIds", key}), std::to_string(i)));
        Await(deviceA->database.Set(platform::ChildPath({"users", uid, "backup", key, "save"}), "\"old\""));
    }
    const auto before = Backups(first, uid);
    game::CloudSaveMetadata meta;
    Play(first, 1);
    ASSERT_TRUE(RunUntil([&] { return Text(first, uid, "save").has_value(); })) << "a cloud copy to back up";
    // The capture begins after `Start`, so the activation it counts is the one that
    // `ResolveConflict` brings about.
    savetest::LogCapture log;
    first.cloud->ResolveConflict(false, meta);
    ASSERT_TRUE(RunUntil([&] { return log.Count("[CloudSave] Activating Cloud Save") == 1; }));
    const auto after = Backups(first, uid);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].Key, before[2].Key);
    EXPECT_EQ(after[1].Key, before[3].Key);
}

TEST_F(CloudSave, AFailureAtAnyStepOfTakingTheCloudCopyLosesNeitherCopy) {
    for (const char* step :
         {platform::LocalBackendDatabase::GetStep, platform::LocalBackendDatabase::GetOrderedStep,
          platform::LocalBackendDatabase::SetStep, platform::LocalBackendDatabase::UpdateStep}) {
        SCOPED_TRACE(step);
        Start(first);
        const std::string uid = Uid(first);
        Play(first, 3);
        // The local copy is written and uploaded before the cloud copy is put in its place.
        ASSERT_TRUE(Uploaded(first, first.Record().LastCommandID));
        ASSERT_TRUE(Settled(first));
        game::Save cloudRecord = first.Record();
        cloudRecord.PlayTimeInSeconds = 777;
        // The raised counter makes the cloud copy win at the next launch. `cloudRecord` is a copy,
        // so the phone's own record keeps its 3.
        cloudRecord.LastCommandID += 500;
        game::CloudSaveMetadata meta;
        meta.LastCommandId = cloudRecord.LastCommandID;
        meta.Version = "1.0.0";
        const std::string cloudText = core::SerializeSave(cloudRecord);
        PutCloudCopy(uid, meta, cloudText);

        script.Always(step, platform::ServiceScript::Outcome::Fail);
        first.Launch();
        ASSERT_TRUE(Settled(first));
        script.Clear();
        EXPECT_EQ(first.reloads, 0);
        EXPECT_EQ(Text(first, uid, "save"), cloudText);
        // No frame runs between this launch and the check, so the value read is what the failed
        // attempt left on disk, before the healthy attempt can replace it.
        first.Launch();
        EXPECT_EQ(first.Record().PlayTimeInSeconds, 3);

        // With the step healthy the copy is taken; the next launch finds it.
        ASSERT_TRUE(RunUntil([&] { return first.reloads == 1; }));
        // The count belongs to the phone and outlives `Launch`; left at 1, it would fail the zero
        // check in the next round of the loop.
        first.reloads = 0;
        first.Launch();
        EXPECT_EQ(first.Record().PlayTimeInSeconds, 777);
        ASSERT_TRUE(Settled(first));
    }
}

// The user id becomes one part of a database path. A slash would add a level, an empty id would
// leave a part out, and the other signs are ones the database does not allow in keys.
TEST(CloudSaveUserId, OnlyAPlainKeyStandsInAPath) {
    EXPECT_TRUE(game::CloudSaveUpdater::IsPlainKey("u1AbC-_"));
    for (const char* bad : {"", "a/b", "..", "a.b", "a#", "a$", "[x]", "a\nb"})
        EXPECT_FALSE(game::CloudSaveUpdater::IsPlainKey(bad)) << bad;
}

}  // namespace
