/*
 * Checks the effects that show currency gains: bursts of gems, icons that fly to their counters,
 * and a payout held back until the menu is open. Tests publish requests on the effect hub, which
 * is bound in the container before the prefabs are made, then run frames and count particles.
 * Emitters form a small pool that is used up by running flights and refilled when they end. The
 * held gains link the counter with the flights: the counter leaves the held amount out until it
 * has been flown in.
 */
#include "engine/base/Log.h"
#include "engine/ui/Particles.h"
#include "engine/ui/RectTransform.h"
#include "game/MainMenu/MenuStand.h"
#include "game/PlayerWallet/CurrencyViewConfig.h"
#include "game/PlayerWallet/CurrencyViews.h"
#include "game/VisualEffects/CurrencyFX.h"
#include "game/VisualEffects/IVisualEffectsEvents.h"
#include "game/VisualEffects/PendingCurrencyGains.h"

#include <gtest/gtest.h>

namespace {

/// The menu's services with the effect hub, the currencies' looks and the held gains.
struct EffectsStand : menutest::MenuStand {
    // The members bound here are declared further down but already exist when this body runs. The
    // bindings must be in place before a test makes a prefab that needs them.
    EffectsStand() {
        views._currencyViewData["Coins"] = {.Name = "Coins", .Icon = "coin"};
        views._currencyViewData["Gems"] = {.Name = "Gems", .Icon = "gem"};
        container.Bind<game::VisualEffectsEvents>().Interfaces().FromInstance(effects);
        container.Bind<game::CurrencyViewConfig>().Self().FromInstance(views);
        container.Bind<game::PendingCurrencyGains>().Self().FromInstance(pending);
    }
    // Runs one frame after making the prefab, so its components have had a frame before a test
    // publishes to them.
    engine::GameObject& Stand() {
        engine::GameObject& stand = Make("CurrencyFXStand");
        Frames(1);
        return stand;
    }
    static game::FXPoolableParticleFeedback& Emitter(engine::GameObject& stand, const char* name) {
        return *stand.FindByPath(std::string("CurrencyFX/Flights/") + name)
                    ->GetComponent<game::FXPoolableParticleFeedback>();
    }
    static game::FXPoolableFeedback& Flights(engine::GameObject& stand) {
        return *stand.FindByPath("CurrencyFX/Flights")->GetComponent<game::FXPoolableFeedback>();
    }
    // Counts the particles alive in the simulation, not those requested, so a test has to run a
    // frame after a request before reading it.
    static std::size_t Icons(game::FXPoolableParticleFeedback& emitter) {
        return emitter.Particles()->Simulation().Particles().size();
    }

    game::VisualEffectsEvents effects;
    game::CurrencyViewConfig views;
    game::PendingCurrencyGains pending;
};

TEST(PlayCurrencyFXView, CoinsShowNothingAndGemsBurstForThreeSecondsOfGameTime) {
    EffectsStand stand;
    engine::GameObject& fx = stand.Stand();
    engine::GameObject& player = *fx.FindByPath("CurrencyFX");
    const std::size_t before = player.Children().size();

    stand.effects.OnPlayCurrencyFXEvent().Publish({core::CurrencyType::Coins});
    EXPECT_EQ(player.Children().size(), before);

    stand.effects.OnPlayCurrencyFXEvent().Publish({core::CurrencyType::Gems});
    ASSERT_EQ(player.Children().size(), before + 1);
    // A handle can still be asked whether the burst is alive after it has been destroyed, which a
    // plain reference could not answer.
    engine::Handle<engine::GameObject> burst = player.Children().back();  // freed once it goes
    auto* gems = burst->GetComponent<engine::ui::UIParticleSystem>();
    stand.Frames(1);
    EXPECT_TRUE(gems->IsAlive());
    EXPECT_EQ(gems->attractor.Get(), fx.FindByPath("Gems"));  // they drop onto the gems counter

    stand.world.Clock().SetTimeScale(0);
    // Six seconds of frames pass while game time stands still, twice the life of the burst, so one
    // that counted real time would be gone.
    stand.Frames(300, 0.02);
    EXPECT_TRUE(burst.Alive());
    stand.world.Clock().SetTimeScale(1);
    // At normal speed 140 frames are 2.8 s and the burst is still there; the 20 after them bring
    // it to 3.2 s, past its three seconds.
    stand.Frames(140, 0.02);
    EXPECT_TRUE(burst.Alive());
    stand.Frames(20, 0.02);
    EXPECT_FALSE(burst.Alive());
}

TEST(PlayCurrencyFXView, ResourcesFlyOnIdleEmittersAndExtraRequestsAreDropped) {
    EffectsStand stand;
    engine::GameObject& fx = stand.Stand();
    auto& first = EffectsStand::Emitter(fx, "First");
    auto& second = EffectsStand::Emitter(fx, "Second");
    // Read before the first request, because a flight moves the target onto a counter and has to
    // put it back when it ends.
    const glm::vec2 restingTarget = first.Attractor()->anchoredPosition;

    stand.effects.OnPlayResourceFXEvent().Publish({"Coins", 1.9});
    stand.effects.OnPlayResourceFXEvent().Publish({"Gems", 1000});
    stand.effects.OnPlayResourceFXEvent().Publish({"Coins", 5});  // no emitter left: dropped
    // Emitters are claimed as soon as a request is published, with no frame in between, which is
    // why the third request already finds none.
    EXPECT_EQ(EffectsStand::Flights(fx).IdleCount(), 0u);
    stand.Frames(1);
    EXPECT_EQ(EffectsStand::Icons(first), 1u);    // 1.9 icons is one
    EXPECT_EQ(EffectsStand::Icons(second), 24u);  // capped at the emitter's most
    EXPECT_EQ(first.Particles()->sprite, "coin");
    EXPECT_EQ(second.Particles()->sprite, "gem");
    // Each flies to its own counter.
    const glm::vec2 coins = engine::ui::RectTransform::Of(*fx.FindByPath("Coins"))->PivotWindowPoint();
    EXPECT_LT(glm::distance(first.Attractor()->PivotWindowPoint(), coins), 1.0f);

    stand.Frames(100, 0.02);  // past the longest flight
    EXPECT_EQ(EffectsStand::Flights(fx).IdleCount(), 2u);
    EXPECT_EQ(first.Attractor()->anchoredPosition, restingTarget);

    // A resource with no look is reported and plays nothing; an amount of 0 keeps the designer's count.
    const std::size_t errors = engine::log::ErrorCount();
    stand.effects.OnPlayResourceFXEvent().Publish({"Stars", 3});
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1);
    EXPECT_EQ(EffectsStand::Flights(fx).IdleCount(), 2u);
    // This emitter last ran with a count of 1, so the 12 below shows that an override does not
    // stick to a reused emitter.
    stand.effects.OnPlayResourceFXEvent().Publish({"Coins", 0});
    stand.Frames(1);
    EXPECT_EQ(EffectsStand::Icons(first), 12u);  // the designer's, not the last request's
}

TEST(FXCurrencyFeedback, ABurstOfAnAmountComesInTwoWavesOfHalf) {
    EffectsStand stand;
    engine::GameObject& burst = stand.Make("fx/GemsBurst");
    auto& feedback = *burst.GetComponent<game::FXCurrencyFeedback>();
    struct Case {
        double amount;
        int count, cycles;
    };
    // An amount of 7 splits into two waves of 3, as 3.5 is cut down, and 500 is held to 25 a wave.
    // Amounts of 2 and 1.5 come in one wave, of 2 and 1. The same feedback serves all the cases,
    // so each call must replace both the count and the cycles left by the one before.
    for (auto [amount, count, cycles] : {Case{7, 3, 2}, Case{2, 2, 1}, Case{1.5, 1, 1}, Case{500, 25, 2}}) {
        SCOPED_TRACE(amount);
        feedback.OverrideParticlesAmount(amount);
        EXPECT_EQ(feedback.Particles()->bursts.front().count, count);
        EXPECT_EQ(feedback.Particles()->bursts.front().cycles, cycles);
    }
}

TEST(PendingCurrencyGains, ARunsPayoutIsCountedUpAndFlownInWhenTheMenuOpens) {
    EffectsStand stand;
    stand.wallet.AddCurrency("Coins", 100);
    // The result popup pays as the game scene closes, before the menu's counter exists.
    stand.wallet.AddCurrency("Coins", 250);
    // Holding pays nothing by itself: the wallet already has 350, and the hold only marks 250 of
    // it as not yet shown.
    stand.pending.Hold("Coins", 250);

    engine::GameObject& counter = stand.Make("CoinCounter");
    auto& display = *counter.GetComponent<game::CurrencyDisplay>();
    // The counter is made while the gain is still held, so it starts from 350 - 250 = 100. Made
    // after the effects stand, it would find nothing held.
    EXPECT_EQ(display.Shown(), 100);
    engine::GameObject& fx = stand.Stand();
    EXPECT_EQ(stand.pending.Held("Coins"), 0);  // played once
    stand.Frames(30, 0.02);
    // The payout asks for far more icons than an emitter may send, so 24 stand for all 250 coins.
    EXPECT_EQ(EffectsStand::Icons(EffectsStand::Emitter(fx, "First")), 24u);
    stand.Frames(60, 0.02);
    EXPECT_GT(display.Shown(), 100);
    // Reaches 150 frames, or 3 s in all, by which time the counter has to show the whole balance.
    stand.Frames(60, 0.02);
    EXPECT_EQ(display.Shown(), 350);
}

}  // namespace
