/*
 * Checks that sign-in secrets stay out of the log, the save and the files on disk. A witness
 * placed between each phone and its backend account collects the credentials while real links and
 * sign-ins run. Afterwards each collected value is searched for in the captured log, in both save
 * texts and in the files of both phones' folders. The witnesses must be in place before a phone
 * launches, because `Launch` picks the account its services use.
 */
#include "OnlineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using game::ProviderType;
using online_test::Phone;

/// The device's backend account, passing on every call and keeping each credential that goes by.
struct CredentialWitness final : platform::IBackendAuth {
    explicit CredentialWitness(platform::IBackendAuth& inner) : inner(inner) {}
    std::optional<platform::BackendUser> CurrentUser() const override { return inner.CurrentUser(); }
    engine::Task<platform::BackendUser> SignInAnonymously() override { return inner.SignInAnonymously(); }
    engine::Task<platform::BackendUser> LinkWithCredential(platform::Credential credential) override {
        // Kept before the call, since the credential is moved into it and its strings may be empty
        // afterwards. This also catches credentials that the backend then refuses.
        Keep(credential);
        return inner.LinkWithCredential(std::move(credential));
    }
    engine::Task<platform::BackendUser> Unlink(std::string providerId) override {
        return inner.Unlink(std::move(providerId));
    }
    engine::Task<platform::BackendUser> SignInWithCredential(platform::Credential credential) override {
        Keep(credential);
        return inner.SignInWithCredential(std::move(credential));
    }
    void SignOut() override { inner.SignOut(); }

    void Keep(const platform::Credential& credential) {
        // Empty fields are left out because a search for an empty string succeeds at position 0 in
        // any text, which would report a leak everywhere.
        for (const auto* secret : {&credential.Token, &credential.RawNonce, &credential.AuthorizationCode})
            if (!secret->empty()) secrets.push_back(*secret);
    }

    platform::IBackendAuth& inner;
    std::vector<std::string> secrets;
};

// Binary mode keeps the bytes as they are on disk, so the search sees no converted line ends.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Credentials : online_test::OnlineFixture {
    std::unique_ptr<backend_test::Device> deviceA = MakeDevice("a", "player-one");
    std::unique_ptr<backend_test::Device> deviceB = MakeDevice("b", "player-one");
    // Declared between the devices and the phones: a witness refers to its device's account, and a
    // phone's services refer to the witness until they are closed.
    CredentialWitness witnessA{deviceA->auth};
    CredentialWitness witnessB{deviceB->auth};
    Phone first{*deviceA, world, time};
    Phone second{*deviceB, world, time};

    // Waits for the cloud save as well as the sign-in, so that the next link does not start while
    // a conflict or an upload is still at work.
    void Link(Phone& phone, ProviderType type) {
        phone.authentication->LinkWithProvider(type, nullptr);
        ASSERT_TRUE(RunUntil([&] { return !phone.authentication->IsProcessing(); }));
        ASSERT_TRUE(RunUntil([&] { return phone.cloud->IsSettled(); }));
    }
};

TEST_F(Credentials, NoTokenNonceOrCodeIsLoggedOrWrittenToTheDataFolder) {
    // Started before the first launch, so the log covers the anonymous sign-in and the links that
    // follow.
    savetest::LogCapture log;
    first.backendAuth = &witnessA;
    second.backendAuth = &witnessB;
    first.Launch();
    ASSERT_TRUE(RunUntil([&] { return first.cloud->IsActive(); }));
    Link(first, ProviderType::GooglePlayGames);
    Link(first, ProviderType::Apple);
    first.save->Apply(online_test::CoinsCommand(5));
    second.Launch();
    ASSERT_TRUE(RunUntil([&] { return second.cloud->IsActive(); }));
    Link(second, ProviderType::GooglePlayGames);  // refused, then signed in as the first's player
    ASSERT_EQ(second.Record().AuthenticationUserID, first.Record().AuthenticationUserID);
    first.Launch();  // starts the linked accounts again
    ASSERT_TRUE(RunUntil([&] { return !first.authentication->IsProcessing() && first.cloud->IsSettled(); }));

    std::vector<std::string> secrets = witnessA.secrets;
    secrets.insert(secrets.end(), witnessB.secrets.begin(), witnessB.secrets.end());
    // Two game-services codes, an Apple token with its nonce and code, the second's code and its
    // fresh one: everything a sign-in handed over.
    ASSERT_GE(secrets.size(), 6u);

    std::vector<std::pair<std::string, std::string>> places;  // what, where
    places.emplace_back(log.All(), "the log");
    for (Phone* phone : {&first, &second}) {
        places.emplace_back(phone->save->GetSaveJson(), "the save's text");
        // The device's folder and the save's folder are separate, so both are walked, subfolders
        // included.
        for (const auto& folder : {phone->device.folder, phone->saveFolder.path})
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                if (entry.is_regular_file())
                    places.emplace_back(Contents(entry.path()), entry.path().string());
    }
    // The log and two save texts make three entries, so more than six means at least four files
    // were read. Without this check, empty folders would let the search below pass with nothing
    // searched.
    ASSERT_GT(places.size(), 6u) << "the data folders hold the save, the session and the caches";
    // A failure names the place where a credential was found but does not print the credential
    // itself.
    for (const auto& secret : secrets)
        for (const auto& [text, where] : places)
            EXPECT_EQ(text.find(secret), std::string::npos) << "a credential is in " << where;
}

}  // namespace
