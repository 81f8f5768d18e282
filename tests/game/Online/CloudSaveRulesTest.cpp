/*
 * Checks how a clash between the local and the cloud save is settled, without any backend.
 * Metadata pairs go into the ordered rules of `ConflictSolver`, and the two user-binding scenarios
 * are called directly. Hand-written `IConflictResolution` fakes record the result as a string:
 * "activate", "cloud", "local", or "" when no choice was made. The last tests cover what the rules
 * stand on, the version comparison and the metadata's JSON form.
 */
#include "game/Online/CloudSaveRules.h"

#include "../../core/Popups/PopupServiceStub.h"
#include "game/FakeCommandApplier.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::CloudSaveMetadata;

// Records what the rule list decides. The listed rules need no command applier, so asking for one
// throws, and a rule that starts writing to the save fails the test instead of passing unnoticed.
struct Resolution final : game::IConflictResolution {
    struct Popups : testing_fakes::PopupServiceStub {
        std::vector<core::PopupName> shown;
        void Shown(core::PopupName name) override { shown.push_back(name); }
    } popups;
    std::string outcome;

    core::IPopupService& PopupService() override { return popups; }
    game::ICommandApplier& CommandApplier() override {
        throw std::logic_error("not used by the listed rules");
    }
    void ActivateCloudSave() override { outcome = "activate"; }
    void ResolveConflict(bool useCloud, const CloudSaveMetadata&) override {
        outcome = useCloud ? "cloud" : "local";
    }
};

CloudSaveMetadata Meta(std::uint64_t counter, std::string version, bool force = false) {
    CloudSaveMetadata meta;
    meta.LastCommandId = counter;
    meta.Version = std::move(version);
    meta.ForceUpdate = force;
    return meta;
}

// The rows pin the order as well as the rules. A forced cloud copy wins although its 9.0.0 is
// newer than the local 1.0.0, so force comes before the version check. The 1.2.0 row has cloud
// counter 1 against local 10 and still shows the popup, so the version check comes before the
// lower-counter rule that would activate.
TEST(ConflictSolver, EachRuleInItsOrder) {
    struct Case {
        const char* name;
        std::optional<CloudSaveMetadata> cloud;
        CloudSaveMetadata local;
        const char* outcome;
        bool versionPopup;
    };
    const Case cases[] = {
        {"no cloud copy", std::nullopt, Meta(50, "1.0.0"), "activate", false},
        {"equal counters and versions", Meta(10, "1.0.0"), Meta(10, "1.0.0"), "activate", false},
        {"cloud counter lower", Meta(5, "1.0.0"), Meta(10, "1.0.0"), "activate", false},
        {"cloud counter higher", Meta(20, "1.0.0"), Meta(10, "1.0.0"), "cloud", false},
        {"newer cloud version, higher counter", Meta(20, "1.3.0"), Meta(10, "1.2.9"), "", true},
        {"older cloud version, higher counter", Meta(20, "1.0.0"), Meta(10, "1.2.0"), "cloud", false},
        {"forced, newer version", Meta(1, "9.0.0", true), Meta(10, "1.0.0"), "cloud", false},
        {"1.2.0 is newer than 1.2", Meta(1, "1.2.0"), Meta(10, "1.2"), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resolution resolution;
        // The solver takes the local metadata before the cloud one, the reverse of the order in
        // `Case`. Both user ids are equal, so just the metadata can decide.
        game::ConflictSolver::Resolve({"uid", "uid", c.local, c.cloud}, resolution);
        EXPECT_EQ(resolution.outcome, c.outcome);
        EXPECT_EQ(resolution.popups.shown.size(), c.versionPopup ? 1u : 0u);
        if (c.versionPopup) {
            EXPECT_EQ(resolution.popups.shown[0], core::PopupName::NewVersionAvailable);
        }
    }
}

/// The two rules that stand beside the list: each binds the save to the signed-in user.
TEST(ConflictScenario, TheRulesOutsideTheListBindTheSaveToTheSignedInUser) {
    struct Binding final : game::IConflictResolution {
        // Overrides `Show` itself because the test needs the parameters as well as the name. The
        // shared pointer keeps them alive after `Show` returns, so the player's answer can be
        // given later through them.
        struct Popups : testing_fakes::PopupServiceStub {
            std::vector<core::PopupName> shown;
            std::shared_ptr<core::PopupParameters> parameters;
            core::ShownPopup Show(core::PopupName name,
                                  std::shared_ptr<core::PopupParameters> given = nullptr) override {
                shown.push_back(name);
                parameters = std::move(given);
                return {};
            }
        } popups;
        gametest::FakeCommandApplier saves;
        std::string outcome;
        std::uint64_t metaCounter = 0;
        core::IPopupService& PopupService() override { return popups; }
        game::ICommandApplier& CommandApplier() override { return saves; }
        void ActivateCloudSave() override { outcome = "activate"; }
        void ResolveConflict(bool useCloud, const CloudSaveMetadata& meta) override {
            outcome = useCloud ? "cloud" : "local";
            metaCounter = meta.LastCommandId;
        }
    };

    game::ConflictScenarioNoCloudUserId noCloudUser;
    game::ConflictScenarioUserIdMismatch mismatch;
    // In all three sets the local counter is 1 and the cloud counter 9, so a swap of the two
    // copies shows up in the checks below.
    const game::ConflictSolverData unbound{"me", std::nullopt, Meta(1, "1.0.0"), Meta(9, "1.0.0")};
    const game::ConflictSolverData other{"me", "them", Meta(1, "1.0.0"), Meta(9, "1.0.0")};
    const game::ConflictSolverData mine{"me", "me", Meta(1, "1.0.0"), Meta(9, "1.0.0")};
    EXPECT_TRUE(noCloudUser.Check(unbound));
    EXPECT_FALSE(noCloudUser.Check(other));
    EXPECT_TRUE(mismatch.Check(other));
    EXPECT_FALSE(mismatch.Check(mine));

    Binding binding;
    noCloudUser.Resolve(binding, unbound);
    EXPECT_EQ(binding.saves.save.CloudUserID, "me");
    EXPECT_EQ(binding.outcome, "activate");

    // A fresh `Binding` for each answer keeps the first outcome out of the second. The save is
    // already bound to "me" while the popup still waits, so the binding does not depend on the
    // answer. `Resolve` then calls back into `asked`, which must still be alive.
    for (const bool useCloud : {true, false}) {
        SCOPED_TRACE(useCloud);
        Binding asked;
        mismatch.Resolve(asked, other);
        EXPECT_EQ(asked.saves.save.CloudUserID, "me");
        ASSERT_EQ(asked.popups.shown, std::vector<core::PopupName>{core::PopupName::CloudSaveConflict});
        EXPECT_EQ(asked.outcome, "") << "nothing happens before the player answers";
        const auto* conflict =
            dynamic_cast<game::CloudSaveConflictPopupParameters*>(asked.popups.parameters.get());
        ASSERT_NE(conflict, nullptr);
        EXPECT_EQ(conflict->CloudSaveMetadata.LastCommandId, 9u);
        EXPECT_EQ(conflict->LocalSaveMetadata.LastCommandId, 1u);
        conflict->Resolve(useCloud);
        EXPECT_EQ(asked.outcome, useCloud ? "cloud" : "local");
        EXPECT_EQ(asked.metaCounter, 9u) << "either answer passes the cloud copy's meta";
    }
}

// The empty outcome shows that the error leaves before any choice is made. One part ("1") and five
// parts are both refused, and parts compare as numbers: 1.10 is above 1.9 because 10 > 9, where a
// text comparison would say the opposite.
TEST(ConflictSolver, AVersionThatDoesNotParseEndsTheWalkWithAnError) {
    Resolution resolution;
    EXPECT_THROW(game::ConflictSolver::Resolve({"u", "u", Meta(1, "1.0"), Meta(2, "banana")}, resolution),
                 std::invalid_argument);
    EXPECT_EQ(resolution.outcome, "");
    EXPECT_THROW(game::CompareVersions("1", "1.0"), std::invalid_argument);
    EXPECT_THROW(game::CompareVersions("1.0.0.0.0", "1.0"), std::invalid_argument);
    EXPECT_EQ(game::CompareVersions("1.10", "1.9"), 1);
}

TEST(CloudSaveMetadata, RoundTripsThroughItsJsonAndRefusesOtherText) {
    // The largest 64-bit value shows that the counter survives JSON without passing through a
    // double or a signed integer. The time is held in UTC and written in local time: 14:00 with an
    // offset of -150 minutes becomes 11:30 and "-02:30", and 123456 microseconds become seven
    // decimals.
    CloudSaveMetadata meta = Meta(18446744073709551615ull, "1.2.3");
    meta.UploadTime = std::chrono::sys_days(std::chrono::year(2026) / 12 / 29) + std::chrono::hours(14) +
                      std::chrono::microseconds(123456);
    meta.UtcOffsetMinutes = -150;
    const std::string json = meta.ToJson();
    EXPECT_EQ(
        json,
        R"({"ForceUpdate":false,"LastCommandId":18446744073709551615,"UploadTime":"2026-12-29T11:30:00.1234560-02:30","Version":"1.2.3"})");
    const auto back = CloudSaveMetadata::Parse(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LastCommandId, meta.LastCommandId);
    EXPECT_EQ(back->UploadTime, meta.UploadTime);
    EXPECT_EQ(back->UtcOffsetMinutes, -150);
    EXPECT_EQ(back->Version, "1.2.3");

    // Missing fields keep their defaults and unknown ones are ignored, but a present field of the
    // wrong kind refuses the whole text.
    const auto partial = CloudSaveMetadata::Parse(R"({"ForceUpdate":true,"Extra":1})");
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->ForceUpdate);
    EXPECT_EQ(partial->LastCommandId, 0u);
    for (const char* bad : {"not json", "[1]", R"({"LastCommandId":-4})", R"({"UploadTime":"yesterday"})"})
        EXPECT_FALSE(CloudSaveMetadata::Parse(bad)) << bad;
}

}  // namespace
