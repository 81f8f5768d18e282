#include "platform/LocalRewardedVideo.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "platform/LocalAdView.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace platform {

namespace {

engine::Time& TimeOf(engine::World& world) {
    auto* time = world.System<engine::Time>();
    if (!time) throw std::logic_error("The rewarded video needs the world's time");
    return *time;
}

}  // namespace

LocalRewardedVideo::LocalRewardedVideo(engine::World& world, std::filesystem::path dataFolder)
    : _world(world), _time(TimeOf(world)), _recorder(std::move(dataFolder), "ads") {}

LocalRewardedVideo::~LocalRewardedVideo() {
    _lifetime.End();
    if (auto* card = _card.Get()) card->Owner().Destroy();
    if (auto* debugger = _debugger.Get()) debugger->Owner().Destroy();
}

void LocalRewardedVideo::Initialize() {
    _recorder.Record(nlohmann::json{{"call", "initialize"}}.dump());
    const bool success = !_script.failStart;
    Later(StartSeconds, [this, success] {
        _started = success;
        Log(success ? "started" : "failed to start");
        _events.Initialized.Publish(success);
    });
}

void LocalRewardedVideo::SetHasUserConsent(bool consented) {
    _recorder.Record(nlohmann::json{{"call", "setHasUserConsent"}, {"value", consented}}.dump());
}

void LocalRewardedVideo::SetDoNotSell(bool doNotSell) {
    _recorder.Record(nlohmann::json{{"call", "setDoNotSell"}, {"value", doNotSell}}.dump());
}

void LocalRewardedVideo::Load(const std::string& adUnitId) {
    _recorder.Record(nlohmann::json{{"call", "load"}, {"adUnitId", adUnitId}}.dump());
    if (_script.stallLoads) return;
    AdErrorInfo error;
    if (!_started) {
        error = {.Code = -1, .Message = "The video service has not started"};
    } else if (_script.failLoads > 0) {
        --_script.failLoads;
        error = {.Code = NoFillCode, .Message = "No video to show"};
    }
    Later(LoadSeconds, [this, adUnitId, error] {
        if (error.Code != 0) {
            Log("load failed");
            _events.LoadFailed.Publish({adUnitId, error});
            return;
        }
        _loaded.insert(adUnitId);
        Log("loaded");
        _events.Loaded.Publish({adUnitId, Info(adUnitId, "")});
    });
}

bool LocalRewardedVideo::IsReady(const std::string& adUnitId) const {
    return _loaded.contains(adUnitId) && !_card;
}

void LocalRewardedVideo::Show(const std::string& adUnitId, const std::string& placement) {
    _recorder.Record(
        nlohmann::json{{"call", "show"}, {"adUnitId", adUnitId}, {"placement", placement}}.dump());
    std::string failure;
    if (!IsReady(adUnitId)) {
        failure = "No video is loaded";
    } else if (_script.failDisplays > 0) {
        --_script.failDisplays;
        _loaded.erase(adUnitId);
        failure = "The video could not be shown";
    }
    if (!failure.empty()) {
        Later(0.0, [this, adUnitId, placement, failure] {
            Log("display failed");
            _events.DisplayFailed.Publish(
                {adUnitId, Info(adUnitId, placement), {.Code = NotReadyCode, .Message = failure}});
        });
        return;
    }
    _loaded.erase(adUnitId);
    OpenCard(adUnitId, placement);
}

void LocalRewardedVideo::ShowDebugger() {
    _recorder.Record(nlohmann::json{{"call", "showDebugger"}}.dump());
    if (_debugger) return;
    std::string units;
    for (const auto& unit : _loaded) units += (units.empty() ? "" : ", ") + unit;
    const std::string report =
        fmt::format("Service: {}\nVideos ready: {}", _started ? "started" : "not started",
                    units.empty() ? "none" : units);
    _debugger = &LocalAdView::CreateDebugger(_world.PersistentScene(), report);
}

void LocalRewardedVideo::CloseCard() {
    if (auto* card = _card.Get()) card->Owner().Destroy();
}

void LocalRewardedVideo::OpenCard(const std::string& adUnitId, const std::string& placement) {
    auto* card = &LocalAdView::Create(_world.PersistentScene());
    _card = card;
    const AdNotice notice{adUnitId, Info(adUnitId, placement)};
    const auto alive = _lifetime.Token();
    card->Play(VideoSeconds, [this, alive, notice](bool watched) {
        if (engine::IsAlive(alive)) OnCardEnd(notice, watched);
    });
    Later(0.0, [this, notice] {
        Log("displayed");
        _events.Displayed.Publish(notice);
        _events.RevenuePaid.Publish(notice);
    });
}

void LocalRewardedVideo::OnCardEnd(const AdNotice& notice, bool watched) {
    _card = nullptr;
    _recorder.Record(nlohmann::json{{"outcome", watched ? "watched" : "closed"},
                                    {"adUnitId", notice.AdUnitId},
                                    {"placement", notice.Info.Placement}}
                         .dump());
    // Told after this frame's updates, so no listener runs inside the card's own click.
    Later(0.0, [this, notice, watched] {
        Log(watched ? "watched to the end" : "closed early");
        if (watched) _events.RewardReceived.Publish({notice.AdUnitId, "Reward", 1, notice.Info});
        _events.Hidden.Publish(notice);
    });
}

AdInfo LocalRewardedVideo::Info(const std::string& adUnitId, const std::string& placement) const {
    return {.NetworkName = "Railhead",
            .NetworkPlacement = "local",
            .Placement = placement,
            .Revenue = 0.0,
            .AdFormat = "REWARDED",
            .AdUnitIdentifier = adUnitId};
}

void LocalRewardedVideo::Log(std::string_view what) const {
    if (_verbose) engine::log::Info("[Ads] Local video: {}", what);
}

void LocalRewardedVideo::Later(double seconds, std::function<void()> run) {
    _time.UnscaledTimer(seconds).Subscribe(_lifetime, std::move(run));
}

}  // namespace platform
