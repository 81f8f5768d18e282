#pragma once

// The rewarded-video service of this build, played as a local card.

#include "engine/base/Lifetime.h"
#include "engine/scene/Object.h"
#include "platform/RewardedVideo.h"
#include "platform/ServiceRecorder.h"

#include <boost/describe/class.hpp>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Time;
class World;
}  // namespace engine

namespace platform {

class LocalAdView;

/// The rewarded video of this build. There are no ad networks here, so a "video" is a card of our
/// own (`LocalAdView`, drawn over everything in the persistent scene) that counts
/// down `VideoSeconds` and pays; closing it early pays nothing. Loads and the start answer after a
/// short pause of unscaled time, as a real service would. What the service is asked, and how each
/// video ended, goes to `services/ads.jsonl` in the data folder.
///
/// Tests and tools can make it fail, stall or close early through `Scripted()` and `CloseCard()`.
class LocalRewardedVideo final : public IRewardedVideo {
public:
    static constexpr double StartSeconds = 0.1;
    static constexpr double LoadSeconds = 0.5;
    static constexpr double VideoSeconds = 5.0;
    static constexpr int NoFillCode = 204;
    static constexpr int NotReadyCode = -24;

    /// Misbehaviour on request.
    struct Script {
        bool failStart = false;
        int failLoads = 0;        // so many of the next loads fail
        bool stallLoads = false;  // loads never answer while set
        int failDisplays = 0;     // so many of the next shows fail
    };

    /// Needs the world's `engine::Time`.
    LocalRewardedVideo(engine::World& world, std::filesystem::path dataFolder);
    ~LocalRewardedVideo() override;

    Notifications& Events() override { return _events; }
    void Initialize() override;
    void SetVerboseLogging(bool on) override { _verbose = on; }
    void SetHasUserConsent(bool consented) override;
    void SetDoNotSell(bool doNotSell) override;
    void Load(const std::string& adUnitId) override;
    void Show(const std::string& adUnitId, const std::string& placement) override;
    bool IsReady(const std::string& adUnitId) const override;
    /// A card like the video's, listing the start and the loaded ad units; one at a time.
    void ShowDebugger() override;
    LocalAdView* Debugger() const { return _debugger.Get(); }

    Script& Scripted() { return _script; }
    /// The card on screen, or null.
    LocalAdView* Card() const { return _card.Get(); }
    /// Closes the card on screen early, as its close button does.
    void CloseCard();
    const std::filesystem::path& RecordPath() const { return _recorder.Path(); }

private:
    void Later(double seconds, std::function<void()> run);
    void OpenCard(const std::string& adUnitId, const std::string& placement);
    void OnCardEnd(const AdNotice& notice, bool watched);
    AdInfo Info(const std::string& adUnitId, const std::string& placement) const;
    void Log(std::string_view what) const;

    engine::World& _world;
    engine::Time& _time;
    ServiceRecorder _recorder;
    Notifications _events;
    Script _script;
    bool _started = false;
    bool _verbose = false;
    std::set<std::string> _loaded;  // ad units with a video waiting
    engine::Handle<LocalAdView> _card;
    engine::Handle<LocalAdView> _debugger;
    engine::Lifetime _lifetime;  // last: pending answers end before the rest goes

    BOOST_DESCRIBE_CLASS(LocalRewardedVideo, (IRewardedVideo), (), (), ())
};

}  // namespace platform
