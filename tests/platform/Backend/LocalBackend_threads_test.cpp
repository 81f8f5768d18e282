// Threads: every call does its database work on a worker, so these run under the thread sanitizer.
#include "BackendFixture.h"

#include "platform/Backend/PushKeys.h"

#include "engine/base/Hash.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

namespace {

using namespace backend_test;
using platform::BackendErrorCode;
using platform::Credential;
namespace ProviderId = platform::ProviderId;
using Outcome = platform::ServiceScript::Outcome;

// How one Apple login ended: the success callback fills the credential, the error callback fills
// the error, and both stay empty if no answer came in time.
struct AppleLogin {
    std::optional<platform::AppleIdCredential> credential;
    std::optional<platform::AppleError> error;
};

// Adds the Apple login steps to the shared fixture. Its tests reach the services through Await or
// FailureOf, which run frames while workers do the database work.
struct LocalBackend : BackendFixture {
    // 32 characters. The logins are given its SHA-256 hex, while the backend credential carries
    // this raw text, which must hash to what the token was issued for.
    std::string rawNonce = "raw-nonce-0123456789abcdefghijkl";

    // Turns the callback API into a plain call by running frames and Update until either callback
    // fires. A stalled login would use up the loop and fail the expectation at the end, so the
    // stall test calls LoginWithAppleId itself.
    AppleLogin LoginWithApple(Device& device, const std::string& nonce) {
        AppleLogin login;
        bool answered = false;
        device.apple.LoginWithAppleId(
            {true, true}, nonce,
            [&](platform::AppleIdCredential credential) {
                login.credential = std::move(credential), answered = true;
            },
            [&](platform::AppleError error) { login.error = error, answered = true; });
        // At most 2000 frames: about 33 seconds of simulated time at 1/60 each, and at least 0.4
        // seconds of real time from the 200 microsecond sleep in Frame.
        for (int i = 0; i < 2000 && !answered; ++i) {
            Frame();
            device.apple.Update();
        }
        EXPECT_TRUE(answered);
        return login;
    }

    // Runs a whole login at each call and pairs its token with the raw nonce whose hash that login
    // was given.
    Credential AppleCredential(Device& device) {
        auto login = LoginWithApple(device, engine::Sha256Hex(rawNonce));
        EXPECT_TRUE(login.credential);
        return Credential::Apple(login.credential->IdentityToken, rawNonce,
                                 login.credential->AuthorizationCode);
    }
};

// Both devices begin as separate anonymous users. The link made on the first decides who owns the
// account "ada", so the second has to end up as that user and lose access to the tree of its
// anonymous one.
TEST_F(LocalBackend, TwoDevicesWithOneAccountNameAreOnePlayer) {
    auto first = MakeDevice("first", "ada");
    const auto player = SignInAndLinkGameServices(*first);
    EXPECT_TRUE(player.HasProvider(ProviderId::GameServices));
    EXPECT_EQ(player.DisplayName, "ada");
    // Values are JSON text, so a string keeps its quotes inside the raw literal, and the second
    // device later expects the same quoted form back.
    Await(first->database.Set(platform::ChildPath({"users", player.Id, "save"}), R"("coins: 120")"));

    auto second = MakeDevice("second", "ada");
    const auto stranger = Await(second->auth.SignInAnonymously());
    EXPECT_NE(stranger.Id, player.Id);
    EXPECT_EQ(Await(second->gameServices.SignInInteractively()), platform::GameServicesStatus::Success);
    const auto code = Await(second->gameServices.RequestServerSideAccess(false));
    // The account already belongs to the first device's user, so the link is refused; the two
    // users are not merged.
    EXPECT_EQ(FailureOf(second->auth.LinkWithCredential(Credential::GameServices(code))),
              BackendErrorCode::CredentialAlreadyInUse);
    // A refused link must leave the signed-in user alone; falling back to a sign-in is a separate
    // step for the caller.
    EXPECT_EQ(second->auth.CurrentUser()->Id, stranger.Id);

    // The refused link falls back to signing in with a fresh code, as the same player.
    const auto fresh = Await(second->gameServices.RequestServerSideAccess(true));
    // Signing in, unlike linking, replaces the current user. That is why the player's save opens
    // to this device next and the stranger's tree is denied.
    EXPECT_EQ(Await(second->auth.SignInWithCredential(Credential::GameServices(fresh))).Id, player.Id);
    EXPECT_EQ(Await(second->database.Get(platform::ChildPath({"users", player.Id, "save"}))),
              R"("coins: 120")");
    EXPECT_EQ(FailureOf(second->database.Get(platform::ChildPath({"users", stranger.Id}))),
              BackendErrorCode::PermissionDenied);

    // A restart keeps each device's own user, and the game-services sign-in goes through silently.
    second.reset();
    // The same folder name as before, so the new Device finds the user stored there: the one from
    // the last sign-in, not the anonymous one that came first.
    auto again = MakeDevice("second", "ada");
    ASSERT_TRUE(again->auth.CurrentUser());
    EXPECT_EQ(again->auth.CurrentUser()->Id, player.Id);
    EXPECT_EQ(Await(again->gameServices.SignInSilently()), platform::GameServicesStatus::Success);
    // The session belongs to the device: what the second one did must not change who is signed in
    // on the first, though both use one backend file.
    EXPECT_EQ(first->auth.CurrentUser()->Id, player.Id);

    // Another name is another player, and a device that never signed in cannot do so silently.
    auto other = MakeDevice("other", "grace");
    // This has to come before the interactive sign-in inside SignInAndLinkGameServices, since the
    // point is a device without an earlier one.
    EXPECT_EQ(Await(other->gameServices.SignInSilently()), platform::GameServicesStatus::Canceled);
    EXPECT_NE(SignInAndLinkGameServices(*other).Id, player.Id);
}

// Separates two refusals: a well-formed path outside the user's own node gives PermissionDenied,
// while a malformed one gives InvalidPath, even where it would lead into another user's tree.
TEST_F(LocalBackend, AUserReachesOnlyTheirOwnTree) {
    auto mine = MakeDevice("mine", "ada");
    auto theirs = MakeDevice("theirs", "grace");
    const auto me = Await(mine->auth.SignInAnonymously()).Id;
    const auto them = Await(theirs->auth.SignInAnonymously()).Id;
    Await(theirs->database.Set("users/" + them + "/save", R"("theirs")"));

    struct Case {
        std::string path;
        BackendErrorCode code;
    };
    // Just the first element names Case; the nested braces of the others take no part in deducing
    // the list's type and are converted to it. The own id followed by "x" catches a check by bare
    // string prefix: "users/ID" is a prefix of "users/IDx", yet that is another node.
    for (const auto& [path, code] : {Case{"users/" + them + "/save", BackendErrorCode::PermissionDenied},
                                     {"users/" + them, BackendErrorCode::PermissionDenied},
                                     {"users", BackendErrorCode::PermissionDenied},
                                     {"", BackendErrorCode::PermissionDenied},
                                     {"settings/" + me, BackendErrorCode::PermissionDenied},
                                     {"users/" + me + "x/save", BackendErrorCode::PermissionDenied},
                                     {"users/" + me + "/../" + them, BackendErrorCode::InvalidPath},
                                     {"users//" + them, BackendErrorCode::InvalidPath},
                                     {"users/" + me + "/a#b", BackendErrorCode::InvalidPath}}) {
        SCOPED_TRACE(path);
        // The four operations share one expected code per path, so a write cannot be looser than a
        // read.
        EXPECT_EQ(FailureOf(mine->database.Get(path)), code);
        EXPECT_EQ(FailureOf(mine->database.Set(path, R"("mine")")), code);
        EXPECT_EQ(FailureOf(mine->database.UpdateChildren(path, {{"save", R"("mine")"}})), code);
        EXPECT_EQ(FailureOf(mine->database.Remove(path)), code);
    }
    // A child key of an update cannot climb out either, nor can a key inside a value.
    EXPECT_EQ(FailureOf(mine->database.UpdateChildren("users/" + me, {{"../" + them + "/save", "1"}})),
              BackendErrorCode::InvalidPath);
    // The path is the user's own and allowed here. What fails is the dot in a key inside the
    // value, hence InvalidData and not InvalidPath.
    EXPECT_EQ(FailureOf(mine->database.Set("users/" + me, R"({"a.b": 1})")), BackendErrorCode::InvalidData);
    // Read back by the owner, to show that the refused Set, UpdateChildren and Remove calls left
    // the value as it was.
    EXPECT_EQ(Await(theirs->database.Get("users/" + them + "/save")), R"("theirs")");

    // The database was built on this same auth object, so the sign-out closes even the user's own
    // tree to it. The new Device on the same folder then shows that the sign-out was stored and
    // not just held in memory.
    mine->auth.SignOut();
    EXPECT_EQ(FailureOf(mine->database.Get("users/" + me)), BackendErrorCode::PermissionDenied);
    EXPECT_FALSE(MakeDevice("mine", "ada")->auth.CurrentUser());
}

TEST_F(LocalBackend, TheTreeSetsUpdatesAndRemovesSubtrees) {
    auto device = MakeDevice("device", "ada");
    const auto root = "users/" + Await(device->auth.SignInAnonymously()).Id;
    // A save is itself JSON text but is stored as one string leaf: dump() quotes and escapes it,
    // so the braces, the escaped quote and the non-ASCII letter must come back unchanged and not
    // become child nodes.
    const std::string save = R"({"Coins": 5, "Name": "Quote \" and ümlaut"})";
    Await(device->database.Set(root + "/save", nlohmann::json(save).dump()));
    Await(device->database.Set(root + "/backup/k1", R"({"meta": "m1", "save": "s1"})"));
    // An update key may be a path: "backupIds/k1" creates a nested node. Children that are not
    // named, here save and backup, stay, as the reads below check.
    Await(device->database.UpdateChildren(root, {{"meta", R"("m2")"}, {"backupIds/k1", "1767000000"}}));

    EXPECT_EQ(nlohmann::json::parse(*Await(device->database.Get(root + "/save"))).get<std::string>(), save);
    const auto tree = nlohmann::json::parse(*Await(device->database.Get(root)));
    EXPECT_EQ(tree["backup"]["k1"], (nlohmann::json{{"meta", "m1"}, {"save", "s1"}}));
    EXPECT_EQ(tree["backupIds"]["k1"], 1767000000);
    EXPECT_EQ(tree["meta"], "m2");

    // A leaf replaces a subtree and a subtree a leaf; null and empty objects are no value.
    Await(device->database.Set(root + "/backup", R"("flat")"));
    // Writing below the leaf "flat" turns backup into a subtree again, so the old string has to
    // vanish and the text read back holds k2 alone.
    Await(device->database.Set(root + "/backup/k2/meta", R"("m3")"));
    EXPECT_EQ(Await(device->database.Get(root + "/backup")), R"({"k2":{"meta":"m3"}})");
    // With k2 emptied, backup has no children left, and a node with neither value nor children
    // reads as nullopt.
    Await(device->database.Set(root + "/backup/k2", "{}"));
    EXPECT_EQ(Await(device->database.Get(root + "/backup")), std::nullopt);
    // An array is kept as children named by index, so it reads back as an object with the keys "0"
    // and "1".
    Await(device->database.Set(root + "/list", "[true, 2.5]"));
    EXPECT_EQ(Await(device->database.Get(root + "/list")), R"({"0":true,"1":2.5})");
    Await(device->database.Remove(root + "/save"));
    EXPECT_EQ(Await(device->database.Get(root + "/save")), std::nullopt);
    // A sibling of the removed save, which must survive the removal.
    EXPECT_EQ(Await(device->database.Get(root + "/meta")), R"("m2")");
    EXPECT_EQ(FailureOf(device->database.Set(root + "/meta", "not json")), BackendErrorCode::InvalidData);
}

// Checks the key generator alone first, then through the database, where reading by key has to
// give back the order of making.
TEST_F(LocalBackend, PushKeysSortInTheOrderTheyWereMade) {
    platform::PushKeys keys;
    std::vector<std::string> made;
    // Many in one millisecond, then the clock steps back, then on.
    for (int i = 0; i < 300; ++i) made.push_back(keys.Next(Epoch));
    // The clock is a minute behind the 300 keys before, and these must still sort after them, so
    // the time passed in cannot decide the order alone.
    for (int i = 0; i < 10; ++i) made.push_back(keys.Next(Epoch - 60'000));
    // Starts at Epoch again, the millisecond already used 300 times, and ends at Epoch + 9.
    for (int i = 0; i < 10; ++i) made.push_back(keys.Next(Epoch + i));
    EXPECT_TRUE(
        std::ranges::all_of(made, [](const auto& key) { return key.size() == platform::PushKeys::Length; }));
    // With greater_equal, adjacent_find stops at a pair that is equal or falling. Reaching the end
    // therefore proves that the 320 keys rise strictly, without duplicates.
    EXPECT_TRUE(std::ranges::adjacent_find(made, std::greater_equal<>()) == made.end());

    auto device = MakeDevice("device", "ada");
    const auto root = "users/" + Await(device->auth.SignInAnonymously()).Id + "/backupIds";
    std::vector<std::string> pushed;
    for (int i = 0; i < 5; ++i) {
        pushed.push_back(device->database.NewPushKey());
        // Jumps of 1, 0, 1, 0 and 1 seconds: the second and third keys are made with no jump
        // between them, and so are the fourth and fifth, while the other neighbours are a second
        // apart.
        wallClock->Jump(i % 2 ? 0.0 : 1.0);
    }
    // Stored last key first, so the order read back must come from the keys and not from the order
    // of writing.
    for (auto it = pushed.rbegin(); it != pushed.rend(); ++it)
        Await(device->database.Set(root + "/" + *it, "1"));
    std::vector<std::string> read;
    for (const auto& child : Await(device->database.GetOrderedByKey(root))) read.push_back(child.Key);
    EXPECT_EQ(read, pushed);
}

// Offers each bad credential to both a link and a sign-in. Neither may succeed or change the
// providers of the current user.
TEST_F(LocalBackend, ABadCredentialOrABadAppleNonceIsRefused) {
    auto device = MakeDevice("device", "ada");
    Await(device->auth.SignInAnonymously());
    Await(device->gameServices.SignInInteractively());

    auto code = [&](bool forceRefresh = false) {
        return Await(device->gameServices.RequestServerSideAccess(forceRefresh));
    };
    auto apple = [&] { return AppleCredential(*device); };
    const auto used = code();
    Await(device->auth.LinkWithCredential(Credential::GameServices(used)));
    // Leaves the user with the backend provider alone, which the loop expects after each refusal,
    // while the code stays one that has been redeemed.
    Await(device->auth.Unlink(ProviderId::GameServices));
    const auto withdrawn = code();
    code(true);  // withdraws `withdrawn`

    struct Case {
        const char* what;
        // A factory and not a ready credential: the cases share one clock, and a code made up
        // front would already be stale after the jump in the "expired" case.
        std::function<Credential()> make;
    };
    // In the last case the login was given the hash, and the credential offers that hash again as
    // if it were the raw nonce. It would have to be hashed once more to compare, and the result no
    // longer matches the token.
    const std::vector<Case> cases = {
        {"made up", [] { return Credential::GameServices("not-a-code"); }},
        {"used before", [&] { return Credential::GameServices(used); }},
        {"withdrawn by a refresh", [&] { return Credential::GameServices(withdrawn); }},
        {"expired",
         [&] {
             // The code is requested first and the wall clock then moved by 6 * 60 = 360 seconds,
             // so it outlives its validity before it is redeemed.
             auto late = code();
             wallClock->Jump(6 * 60.0);
             return Credential::GameServices(late);
         }},
        {"of another provider",
         [&] {
             // A game-services code under Apple's provider id: a token has to be judged by the
             // provider that the credential names.
             return Credential{ProviderId::Apple, code(), rawNonce, ""};
         }},
        {"Apple with another nonce", [&] { return Credential::Apple(apple().Token, "another-nonce", ""); }},
        {"Apple without its nonce", [&] { return Credential::Apple(apple().Token, "", ""); }},
        {"Apple hashed nonce in place of the raw one",
         [&] { return Credential::Apple(apple().Token, engine::Sha256Hex(rawNonce), ""); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        // Made once for both calls, so the link and the sign-in are refused for the same token.
        const auto credential = make();
        EXPECT_EQ(FailureOf(device->auth.LinkWithCredential(credential)),
                  BackendErrorCode::InvalidCredential);
        EXPECT_EQ(FailureOf(device->auth.SignInWithCredential(credential)),
                  BackendErrorCode::InvalidCredential);
        EXPECT_EQ(device->auth.CurrentUser()->ProviderIds, std::vector<std::string>{ProviderId::Backend});
    }
    // The same user now links both providers with proper credentials, so the refusals above came
    // from the credentials and not from the state of the account.
    EXPECT_TRUE(Await(device->auth.LinkWithCredential(Credential::GameServices(code())))
                    .HasProvider(ProviderId::GameServices));
    EXPECT_TRUE(Await(device->auth.LinkWithCredential(apple())).HasProvider(ProviderId::Apple));
    EXPECT_EQ(FailureOf(device->auth.Unlink("unknown")), BackendErrorCode::NoSuchProvider);
}

// Follows the recovery from a refused Apple link: the error hands over a replacement credential,
// and signing in with it reaches the user who owns the account.
TEST_F(LocalBackend, AnAppleLinkRefusedForAnotherUsersAccountCarriesAnUpdatedCredential) {
    auto first = MakeDevice("first", "ada");
    const auto owner = Await(first->auth.SignInAnonymously()).Id;
    auto login = LoginWithApple(*first, engine::Sha256Hex(rawNonce));
    ASSERT_TRUE(login.credential);
    EXPECT_EQ(login.credential->UserId, platform::LocalAppleSignIn::UserId("ada"));
    ASSERT_TRUE(login.credential->FullName);
    EXPECT_EQ(login.credential->FullName->GivenName, "ada");
    EXPECT_TRUE(login.credential->Email);
    // Ties the Apple account to the first device's user, which is what makes the second device's
    // link fail.
    Await(first->auth.LinkWithCredential(
        Credential::Apple(login.credential->IdentityToken, rawNonce, login.credential->AuthorizationCode)));

    // The same account name on another device stands for the same Apple account, so the login
    // below is not its first.
    auto second = MakeDevice("second", "ada");
    Await(second->auth.SignInAnonymously());
    auto again = LoginWithApple(*second, engine::Sha256Hex(rawNonce));
    ASSERT_TRUE(again.credential);
    EXPECT_FALSE(again.credential->FullName);  // given at the first sign-in only
    EXPECT_FALSE(again.credential->Email);
    const auto refused = Credential::Apple(again.credential->IdentityToken, rawNonce, "");
    std::optional<Credential> updated;
    try {
        Await(second->auth.LinkWithCredential(refused));
        ADD_FAILURE() << "the link went through";
    } catch (const platform::BackendError& error) {
        EXPECT_EQ(error.Code(), BackendErrorCode::CredentialAlreadyInUse);
        // Kept outside the try block because the sign-in that uses it comes after the handler.
        updated = error.UpdatedCredential();
    }
    ASSERT_TRUE(updated && updated->IsValid());
    // The refused attempt has used up the original token, so retrying with it cannot work; the
    // replacement spares the player another Apple login.
    EXPECT_EQ(FailureOf(second->auth.SignInWithCredential(refused)), BackendErrorCode::InvalidCredential);
    EXPECT_EQ(Await(second->auth.SignInWithCredential(*updated)).Id, owner);

    // The credential state follows the device's account.
    std::optional<platform::AppleCredentialState> mineState, otherState;
    // The first device's id is recognised here because both devices run under "ada". The id made
    // from "grace" is not this device's account and gives NotFound.
    second->apple.GetCredentialState(
        login.credential->UserId, [&](auto state) { mineState = state; }, [](auto) {});
    second->apple.GetCredentialState(
        platform::LocalAppleSignIn::UserId("grace"), [&](auto state) { otherState = state; }, [](auto) {});
    // Waits for both answers, as they need not arrive in the same frame.
    for (int i = 0; i < 2000 && !(mineState && otherState); ++i) Frame(), second->apple.Update();
    EXPECT_EQ(mineState, platform::AppleCredentialState::Authorized);
    EXPECT_EQ(otherState, platform::AppleCredentialState::NotFound);
}

// Follows one parameter through its stages: stored on the backend, fetched to the device,
// activated, and kept over a restart. GetValue shows the activated value and not the fetched one.
TEST_F(LocalBackend, RemoteParametersAreFetchedCachedAndActivated) {
    auto device = MakeDevice("device", "ada");
    // Written straight to the store, as a change made on the backend side; the device does not see
    // it until it fetches and activates.
    device->store->SetRemoteParameter("Schedule", R"({"EventDates":[]})");
    const auto halfDay = std::chrono::hours(12);

    EXPECT_EQ(device->remoteConfig.LastFetchStatus(), platform::RemoteFetchStatus::NoFetchYet);
    EXPECT_EQ(Await(device->remoteConfig.Fetch(halfDay)), platform::RemoteFetchStatus::Success);
    EXPECT_EQ(device->remoteConfig.GetValue("Schedule"), std::nullopt);  // fetched, not yet active
    EXPECT_TRUE(Await(device->remoteConfig.Activate()));
    EXPECT_EQ(device->remoteConfig.GetValue("Schedule"), R"({"EventDates":[]})");
    // The fetch is stamped with the simulated wall clock, which has not been moved from Epoch yet.
    EXPECT_EQ(device->remoteConfig.LastFetchTimeMs(), Epoch);

    // Within the cache's age the backend is not asked; past it, it is.
    device->store->SetRemoteParameter("Schedule", R"({"EventDates":[{"Id":1}]})");
    // 11 hours is within the 12-hour limit: Fetch reports success from the cached copy, and
    // Activate returns false because nothing new came, although the stored parameter has changed.
    wallClock->Jump(11 * 3600.0);
    EXPECT_EQ(Await(device->remoteConfig.Fetch(halfDay)), platform::RemoteFetchStatus::Success);
    EXPECT_FALSE(Await(device->remoteConfig.Activate()));
    // 13 hours after the first fetch the copy is too old. The cached answer at 11 hours must not
    // have renewed its age, or the copy would count as 2 hours old and the new value would not
    // arrive below.
    wallClock->Jump(2 * 3600.0);
    script.Next(platform::LocalRemoteConfig::FetchStep, Outcome::Fail);
    EXPECT_EQ(Await(device->remoteConfig.Fetch(halfDay)), platform::RemoteFetchStatus::Failure);
    EXPECT_EQ(device->remoteConfig.GetValue("Schedule"), R"({"EventDates":[]})");
    // The failure kept the active value and did not count as a fetch, so this try asks the backend
    // at once and does not wait out another 12 hours.
    EXPECT_EQ(Await(device->remoteConfig.Fetch(halfDay)), platform::RemoteFetchStatus::Success);
    EXPECT_TRUE(Await(device->remoteConfig.Activate()));

    // A restart keeps the active values.
    device.reset();
    // The old Device is gone before the new one opens the same folder, and the value is there
    // without a new Fetch or Activate.
    auto restarted = MakeDevice("device", "ada");
    EXPECT_EQ(restarted->remoteConfig.GetValue("Schedule"), R"({"EventDates":[{"Id":1}]})");
    EXPECT_EQ(restarted->remoteConfig.GetValue("Missing"), std::nullopt);
}

// Makes each database write fail, cancel and stall in turn, and compares the whole tree with a
// copy taken beforehand, so that even a partly applied update would show.
TEST_F(LocalBackend, AFailureInjectedAtADatabaseStepReportsItAndChangesNothing) {
    auto device = MakeDevice("device", "ada");
    const auto root = "users/" + Await(device->auth.SignInAnonymously()).Id;
    Await(device->database.Set(root, R"({"meta": "m1", "save": "s1", "backup": {"k1": {"meta": "b"}}})"));
    const auto before = Await(device->database.Get(root));

    using Database = platform::LocalBackendDatabase;
    struct Case {
        const char* step;
        // Builds a new task at each call, since a task is moved away when it is started and every
        // step here is tried three times.
        std::function<engine::Task<>()> call;
    };
    const std::vector<Case> writes = {
        {Database::SetStep, [&] { return device->database.Set(root + "/save", R"("s2")"); }},
        {Database::UpdateStep,
         [&] {
             return device->database.UpdateChildren(root, {{"meta", R"("m2")"}, {"save", R"("s2")"}});
         }},
        {Database::RemoveStep, [&] { return device->database.Remove(root + "/backup"); }},
    };
    for (const auto& [step, call] : writes) {
        SCOPED_TRACE(step);
        for (auto [outcome, code] : {std::pair{Outcome::Fail, BackendErrorCode::Failed},
                                     std::pair{Outcome::Cancel, BackendErrorCode::Cancelled}}) {
            // The outcome is set for the next call at this step and then spent, so the Get that
            // follows runs normally.
            script.Next(step, outcome);
            EXPECT_EQ(FailureOf(call()), code);
            EXPECT_EQ(Await(device->database.Get(root)), before);
        }
        // A stalled call never completes; its owner's end drops it and nothing is written.
        script.Next(step, Outcome::Stall);
        // The stalled call gets a Lifetime of its own: ending the fixture's owner would also end
        // the one that Await starts its tasks under.
        engine::Lifetime caller;
        auto stalled = call().Start(caller, "stalled");
        // 30 frames are half a second of simulated time, enough chances for a call that was
        // wrongly let through to finish.
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_FALSE(stalled.IsDone());
        caller.End();
        EXPECT_EQ(stalled.Status(), engine::TaskStatus::Cancelled);
        EXPECT_EQ(Await(device->database.Get(root)), before);
    }
    for (const char* read : {Database::GetStep, Database::GetOrderedStep}) {
        script.Next(read, Outcome::Fail);
        // The two reads give different result types, but FailureOf turns both into the same
        // optional code, which lets one conditional cover them.
        EXPECT_EQ(read == Database::GetStep ? FailureOf(device->database.Get(root))
                                            : FailureOf(device->database.GetOrderedByKey(root)),
                  BackendErrorCode::Failed);
    }

    // A failed link leaves the account as it was, and its credential still serves.
    Await(device->gameServices.SignInInteractively());
    // One code serves both links below: the injected failure must strike before the code is
    // redeemed, or the second link would be refused as used.
    const auto code = Await(device->gameServices.RequestServerSideAccess(false));
    script.Next(platform::LocalBackendAuth::LinkStep, Outcome::Fail);
    EXPECT_EQ(FailureOf(device->auth.LinkWithCredential(Credential::GameServices(code))),
              BackendErrorCode::Failed);
    EXPECT_FALSE(device->auth.CurrentUser()->HasProvider(ProviderId::GameServices));
    EXPECT_TRUE(Await(device->auth.LinkWithCredential(Credential::GameServices(code)))
                    .HasProvider(ProviderId::GameServices));
}

// The game-services calls report trouble through their return value, not by throwing as the
// database and auth calls do, so these checks use Await and not FailureOf.
TEST_F(LocalBackend, ScriptedSignInsFailCancelOrStallAndALateAnswerReachesNoOne) {
    using Games = platform::LocalGameServicesSignIn;
    using Status = platform::GameServicesStatus;
    auto device = MakeDevice("device", "ada");
    for (auto [outcome, status] :
         {std::pair{Outcome::Fail, Status::InternalError}, std::pair{Outcome::Cancel, Status::Canceled}}) {
        script.Next(Games::SignInStep, outcome);
        EXPECT_EQ(Await(device->gameServices.SignInInteractively()), status);
        EXPECT_FALSE(device->gameServices.IsAuthenticated());
    }
    EXPECT_EQ(Await(device->gameServices.RequestServerSideAccess(false)), "");  // not signed in
    EXPECT_EQ(Await(device->gameServices.SignInInteractively()), Status::Success);
    // Signed in by now, so the failure comes from the script and not from a missing session.
    script.Next(Games::ServerAccessStep, Outcome::Fail);
    EXPECT_EQ(Await(device->gameServices.RequestServerSideAccess(false)), "");

    script.Next(platform::LocalAppleSignIn::LoginStep, Outcome::Cancel);
    const auto cancelled = LoginWithApple(*device, engine::Sha256Hex(rawNonce));
    ASSERT_TRUE(cancelled.error);
    // A scripted cancel has to reach the error callback with its own code, so that a caller can
    // tell it from a real failure.
    EXPECT_EQ(cancelled.error->Code, platform::AppleErrorCode::Canceled);

    auto nobody = MakeDevice("nobody", "");
    EXPECT_EQ(Await(nobody->gameServices.SignInInteractively()), Status::Canceled);
    EXPECT_TRUE(LoginWithApple(*nobody, engine::Sha256Hex(rawNonce)).error);

    // A stalled login never answers; one whose manager goes while it is under way answers no one.
    bool answered = false;
    // Calls the sign-in directly because LoginWithApple expects an answer. Both callbacks set the
    // same flag, so a success and an error would each be noticed.
    auto login = [&] {
        device->apple.LoginWithAppleId(
            {}, engine::Sha256Hex(rawNonce), [&](auto) { answered = true; }, [&](auto) { answered = true; });
    };
    script.Next(platform::LocalAppleSignIn::LoginStep, Outcome::Stall);
    login();
    for (int i = 0; i < 30; ++i) Frame(), device->apple.Update();
    EXPECT_FALSE(answered);
    // No outcome is scripted for this login, since the stall was spent on the one before. A single
    // frame gets it under way, and the device is then destroyed before Update could deliver the
    // answer.
    login();
    Frame();
    device.reset();
    // The frames go on without the device, to give work still under way the time to finish and
    // show a late callback.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(answered);
}

// Reads in binary mode, so that the bytes of the database file are searched unchanged. A file that
// cannot be opened gives an empty string.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Collects each secret as the flows produce it, with the log lines of the same time, and
// afterwards searches the log and all files under the root for them.
TEST_F(LocalBackend, NoTokenNonceOrCodeReachesALogOrAFile) {
    // The listener may be called from the workers as well as the test thread, so appending to the
    // lines needs a lock.
    std::mutex linesMutex;
    std::string lines;
    auto previous = engine::log::SetListener([&](engine::log::Level, std::string_view line) {
        std::lock_guard lock(linesMutex);
        lines.append(line).push_back('\n');
    });
    // The hashed nonce is no secret: it goes to the platform in the clear.
    std::vector<std::string> secrets = {rawNonce};
    {
        // The inner block ends the devices, and with them their stores, before the listener is
        // replaced and the files are read.
        auto first = MakeDevice("first", "ada");
        SignInAndLinkGameServices(*first);
        // Switches to a new anonymous user, so that the account linked a moment ago belongs to
        // someone else and the link below is refused with an updated credential.
        Await(first->auth.SignInAnonymously());
        const auto code = Await(first->gameServices.RequestServerSideAccess(true));
        secrets.push_back(code);
        try {
            Await(first->auth.LinkWithCredential(Credential::GameServices(code)));
        } catch (const platform::BackendError& error) {
            // The replacement token is a secret of its own, different from the code that was
            // refused, and has to be searched for too.
            secrets.push_back(error.UpdatedCredential()->Token);
            lines += error.what();  // the message of the error carries no credential either
        }
        const auto apple = AppleCredential(*first);
        secrets.insert(secrets.end(), {apple.Token, apple.AuthorizationCode});
        Await(first->auth.LinkWithCredential(apple));
        auto second = MakeDevice("second", "ada");
        Await(second->auth.SignInAnonymously());
        try {
            Await(second->auth.LinkWithCredential(AppleCredential(*second)));
        } catch (const platform::BackendError& error) {
            secrets.push_back(error.UpdatedCredential()->Token);
            lines += error.what();
            // Signs in with the replacement as well, so the search also covers what a successful
            // recovery writes.
            Await(second->auth.SignInWithCredential(*error.UpdatedCredential()));
        }
    }
    engine::log::SetListener(previous);
    // Six: the raw nonce, the game-services code, the Apple token, the authorization code and two
    // replacement tokens. A smaller count would mean that one of the refusals did not happen and
    // its path went unchecked.
    ASSERT_EQ(secrets.size(), 6u);
    // The root holds the shared backend file and the device folders, so one recursive walk covers
    // them all.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const auto contents = Contents(entry.path());
        for (const auto& secret : secrets) {
            // An empty or very short secret would be found by chance in almost any file; the raw
            // nonce has 32 characters.
            ASSERT_GE(secret.size(), 24u);
            EXPECT_EQ(contents.find(secret), std::string::npos) << entry.path().filename();
        }
    }
    for (const auto& secret : secrets) EXPECT_EQ(lines.find(secret), std::string::npos);
}

// Three devices signed in as one user write below the same parent through separate connections. An
// update that rewrote the parent as a whole would drop the children added by the others.
TEST_F(LocalBackend, WritesFromManyConnectionsAtOnceAllLand) {
    std::vector<std::unique_ptr<Device>> devices;
    for (int i = 0; i < 3; ++i) devices.push_back(MakeDevice("device" + std::to_string(i), "ada"));
    SignInAndLinkGameServices(*devices[0]);
    const auto uid = devices[0]->auth.CurrentUser()->Id;
    // Starts at 1: device 0 has linked the account, and the others join its user by signing in
    // with codes of their own.
    for (int i = 1; i < 3; ++i) {
        Await(devices[i]->gameServices.SignInInteractively());
        auto code = Await(devices[i]->gameServices.RequestServerSideAccess(false));
        Await(devices[i]->auth.SignInWithCredential(Credential::GameServices(code)));
    }
    // All the writes are started before any is awaited, so that they can overlap on the workers.
    std::vector<engine::SharedTask<>> writes;
    for (int round = 0; round < 20; ++round)
        for (std::size_t i = 0; i < devices.size(); ++i)
            writes.push_back(
                devices[i]
                    ->database
                    .UpdateChildren("users/" + uid + "/counts",
                                    {{fmt::format("d{}r{:02}", i, round), std::to_string(round)}})
                    .Start(owner, "write"));
    Await(engine::WhenAll(writes));
    // 3 devices times 20 rounds give 60 distinct keys, from d0r00 to d2r19, so a lost write shows
    // as a smaller count. Device 0 reads them all, including those written through the other
    // connections.
    EXPECT_EQ(Await(devices[0]->database.GetOrderedByKey("users/" + uid + "/counts")).size(), 60u);
}

}  // namespace
