/*
 * Runs a phone's sign-in against a local backend and checks the saved record, the linked providers
 * and the change events. Launch starts the phone and counts its change events, and Settle then
 * runs the world until processing ends, so results are read only after both. Failures are scripted
 * by step name before the call that is to meet them. The record and the device's accounts carry
 * over from one launch to the next, which the relaunch tests build on.
 */
#include "OnlineFixture.h"

#include <gtest/gtest.h>

namespace {

using game::ProviderType;
using online_test::OnlineFixture;
using online_test::Phone;

// The order of the members matters: the phone is built from the device, so the device must come
// before it and is destroyed after it.
struct Authentication : OnlineFixture {
    std::unique_ptr<backend_test::Device> deviceA = MakeDevice("a", "player-one");
    Phone phone{*deviceA, world, time};
    int changes = 0;
    engine::Lifetime listening;

    void Launch(Phone& target) {
        target.Launch();
        // Subscribed anew at each launch, because a relaunch does not carry the earlier
        // subscription on: a second launch that makes one change adds 1 to the counter, not 2.
        target.events->OnAuthenticationChanged().Subscribe(listening, [this](engine::Unit) { ++changes; });
    }
    void Settle(Phone& target) {
        // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(RunUntil([&] { return !target.authentication->IsProcessing(); }));
        RunFor(3);
    }
};

TEST_F(Authentication, SignsInAnonymouslyOnceAndKeepsTheUserAcrossLaunches) {
    Launch(phone);
    Settle(phone);
    EXPECT_TRUE(phone.authentication->IsAuthenticated());
    ASSERT_TRUE(phone.Record().AuthenticationUserID);
    // A copy, because the phone is launched again below and its record is then compared with this
    // value.
    const std::string id = *phone.Record().AuthenticationUserID;
    EXPECT_EQ(id, deviceA->auth.CurrentUser()->Id);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(phone.authentication->HasLinkedProviders());
    // The cloud save's first look at the new user ends in a command of its own; it must be in
    // before the counter below is read.
    ASSERT_TRUE(RunUntil([&] { return phone.Record().CloudUserID == id; }));

    EXPECT_EQ(phone.reporter.ids, std::vector<std::string>{id});
    EXPECT_EQ(phone.analytics.ids, std::vector<std::string>{id});

    Launch(phone);
    // Read after the launch but before Settle runs the world, so a command applied by the second
    // sign-in would show as a higher number.
    const std::uint64_t counter = phone.Record().LastCommandID;
    Settle(phone);
    EXPECT_EQ(*phone.Record().AuthenticationUserID, id);
    EXPECT_EQ(phone.Record().LastCommandID, counter) << "the same id applies no command";
    EXPECT_EQ(phone.reporter.ids, (std::vector<std::string>{id, id})) << "but names the player again";
    EXPECT_EQ(phone.analytics.ids, (std::vector<std::string>{id, id}));
}

TEST_F(Authentication, RetriesAFailedSignInAfterGrowingDelays) {
    savetest::LogCapture log;
    // Attempts are counted by their log line, so this text must match the service's message
    // exactly.
    const auto attempts = [&] { return log.Count("[ServiceAuthentication] Start Processor Authentication"); };
    script.Always(platform::LocalBackendAuth::SignInAnonymouslyStep, platform::ServiceScript::Outcome::Fail);
    Launch(phone);
    ASSERT_TRUE(RunUntil([&] { return phone.authentication->RetryCount() == 1; }));
    // The wait doubles after each failure, 2, 4, 8 and so on, and stops growing at 64: the seventh
    // would be 128 but stays at 64.
    for (const int wait : {2, 4, 8, 16, 32, 64, 64}) {
        SCOPED_TRACE(wait);
        // The wait starts as the failure arrives; the next attempt begins as it ends.
        const int failures = phone.authentication->RetryCount();
        const std::size_t started = attempts();
        // Brackets the end of the wait by a quarter second on each side: for a wait of 2, nothing
        // has begun at 1.75 and one attempt has begun by 2.25.
        Advance(wait - 0.25);
        EXPECT_EQ(attempts(), started) << "too early";
        Advance(0.5);
        EXPECT_EQ(attempts(), started + 1);
        // Waits for this attempt to fail too, because the next wait is measured from that failure.
        ASSERT_TRUE(RunUntil([&] { return phone.authentication->RetryCount() == failures + 1; }));
    }
    // Waiting between attempts still counts as processing, and failed attempts announce no change.
    EXPECT_TRUE(phone.authentication->IsProcessing());
    EXPECT_EQ(changes, 0);
    script.Clear();
}

TEST_F(Authentication, LinksTheGameServicesAccountAndTellsTheCallerFirst) {
    Launch(phone);
    Settle(phone);
    std::vector<std::string> order;
    phone.events->OnAuthenticationChanged().Subscribe(listening,
                                                      [&](engine::Unit) { order.push_back("end"); });
    phone.authentication->LinkWithProvider(ProviderType::GooglePlayGames, [&](const auto& ev) {
        order.push_back(ev.IsSignedIn ? "signed in" : "failed");
    });
    // The flag must be up as soon as the call returns; otherwise Settle would see an idle service
    // and not wait for the link.
    EXPECT_TRUE(phone.authentication->IsProcessing());
    Settle(phone);
    // The caller's own callback runs before the general change event, and each of them runs once.
    EXPECT_EQ(order, (std::vector<std::string>{"signed in", "end"}));
    EXPECT_TRUE(phone.authentication->IsLinked(ProviderType::GooglePlayGames));
    EXPECT_TRUE(phone.authentication->IsSignedIn(ProviderType::GooglePlayGames));
    EXPECT_FALSE(phone.authentication->IsSignedIn(ProviderType::Apple));

    phone.authentication->UnlinkWithProvider(ProviderType::GooglePlayGames);
    // The unlink goes through the database on a worker: wait for it, not for a count of frames.
    EXPECT_TRUE(RunUntil([&] { return !phone.authentication->HasLinkedProviders(); }));
    // The callback may be null. Linking again also shows that the unlink gave the account free.
    phone.authentication->LinkWithProvider(ProviderType::GooglePlayGames, nullptr);
    Settle(phone);
    EXPECT_TRUE(phone.authentication->IsLinked(ProviderType::GooglePlayGames));
}

TEST_F(Authentication, ARefusedLinkSignsInAsTheUserWhoOwnsTheAccount) {
    Launch(phone);
    Settle(phone);
    phone.authentication->LinkWithProvider(ProviderType::GooglePlayGames, nullptr);
    Settle(phone);
    const std::string owner = *phone.Record().AuthenticationUserID;

    // A different device with the same games player, so its link meets an account that already
    // belongs to the first user.
    auto deviceB = MakeDevice("b", "player-one");
    Phone second{*deviceB, world, time};
    Launch(second);
    Settle(second);
    // Until it links, the second phone has an anonymous user of its own; the refused link then
    // swaps that user for the owner.
    EXPECT_NE(*second.Record().AuthenticationUserID, owner);
    second.authentication->LinkWithProvider(ProviderType::GooglePlayGames, nullptr);
    Settle(second);
    EXPECT_EQ(*second.Record().AuthenticationUserID, owner);
    EXPECT_TRUE(second.authentication->IsSignedIn(ProviderType::GooglePlayGames));
}

TEST_F(Authentication, ALinkedAccountThatIsNotSignedInHereIsUnlinkedAtStart) {
    Launch(phone);
    Settle(phone);
    phone.authentication->LinkWithProvider(ProviderType::GooglePlayGames, nullptr);
    Settle(phone);
    // Reset after the link has settled, so that the count covers the relaunch alone.
    changes = 0;
    // Scripted before the launch, since the linked account is started during it.
    script.Next(platform::LocalGameServicesSignIn::SignInStep, platform::ServiceScript::Outcome::Fail);
    Launch(phone);
    Settle(phone);
    EXPECT_FALSE(phone.authentication->HasLinkedProviders());
    EXPECT_EQ(changes, 1);
}

TEST_F(Authentication, EachLinkedAccountStartedAtLaunchEndsInItsOwnChange) {
    Launch(phone);
    Settle(phone);
    for (const ProviderType type : {ProviderType::GooglePlayGames, ProviderType::Apple}) {
        // Linked one at a time, each settled before the next begins.
        phone.authentication->LinkWithProvider(type, nullptr);
        Settle(phone);
        ASSERT_TRUE(phone.authentication->IsLinked(type)) << game::ToString(type);
    }
    const std::string user = *phone.Record().AuthenticationUserID;
    changes = 0;
    Launch(phone);
    // Each start ends the processing when it ends, so the first to end does not mean both have:
    // the backend's link of the other may still be on its way.
    ASSERT_TRUE(RunUntil([&] { return changes >= 2; }));
    // Lets the phone run on after the second change, so that a third one would be caught by the
    // exact count below.
    Settle(phone);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(*phone.Record().AuthenticationUserID, user);
    EXPECT_TRUE(phone.authentication->IsSignedIn(ProviderType::GooglePlayGames));
    EXPECT_TRUE(phone.authentication->IsSignedIn(ProviderType::Apple)) << "its saved id is still authorised";
}

TEST_F(Authentication, AnAppleStartWithoutASavedIdRemovesTheAppleData) {
    Launch(phone);
    Settle(phone);
    phone.Record().AppleSave.Email = "someone@example.com";
    // A provider of its own on the phone's save, so that its start can be tested without a whole
    // launch.
    game::AppleAuthenticationProvider provider(*phone.save, *phone.appleRepository, deviceA->apple, world);
    provider.Initialize();
    std::optional<game::OnProviderSignInStateChanged> answer;
    provider.StartProvider([&](const auto& ev) { answer = ev; });
    // Nothing runs the world in between, so the answer must come within the call itself.
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->IsSignedIn);
    EXPECT_EQ(phone.Record().AppleSave.Email, "");
}

TEST(AppleNonce, IsRandomFromItsAlphabetAndHashesToLowercaseHex) {
    const std::string first = game::AppleAuthenticationProvider::GenerateRandomString(32);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(first, game::AppleAuthenticationProvider::GenerateRandomString(32));
    // The set has no capital W, so a string that contains one fails here.
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._"),
              std::string::npos);
    // A length of zero is refused with an exception and does not give an empty string.
    EXPECT_THROW(game::AppleAuthenticationProvider::GenerateRandomString(0), std::invalid_argument);
    const std::string hash = game::AppleAuthenticationProvider::GenerateSHA256NonceFromRawNonce("abc");
    // The well-known SHA-256 digest of "abc": 32 bytes written as 64 lowercase hex digits.
    EXPECT_EQ(hash, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
