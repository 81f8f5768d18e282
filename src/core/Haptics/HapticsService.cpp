/*
 * Turns haptic requests into at most one newly started vibration per frame. Requests collect by id
 * in a buffer; the late tick runs due curve steps, updates the device, then picks one id by
 * priority and throttle and lets its data play through the service's player interface. A curve
 * plays its first sample at once and hands the rest back to the service as timed steps, which
 * later ticks run. The free helper functions forward to one registered service through a file-wide
 * pointer.
 */
#include "core/Haptics/HapticsService.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace core {
namespace {
IHapticsService* helperService = nullptr;
}

RAILHEAD_RECORD(IHapticData, ConstantHapticData);
RAILHEAD_RECORD(IHapticData, EmphasisHapticData);
RAILHEAD_RECORD(IHapticData, CurveHapticData);
RAILHEAD_RECORD(IHapticData, FileHapticData);
RAILHEAD_RECORD(IHapticData, PresetHapticData);
RAILHEAD_CONFIG_NAMED(HapticsConfig, HapticsInstaller::ConfigName);

float HapticCurve::Duration() const {
    if (keys.empty()) throw std::invalid_argument("the curve has no keys");
    return keys.back().time;
}

// Interpolates linearly between neighbouring keys and holds the end values outside them; the keys
// must be in ascending time. With keys (0, 0) and (2, 1), time 0.5 gives 0 + 1 * 0.5 / 2 = 0.25.
float HapticCurve::Evaluate(float time) const {
    if (keys.empty()) throw std::invalid_argument("the curve has no keys");
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time <= b.time)
            return b.time > a.time ? a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time)
                                   : b.value;
    }
    return keys.back().value;
}

namespace {
void ReportCurveFailure(const std::exception& error) {
    engine::log::Error("[Haptics] Error playing curve: {}", error.what());
}
}  // namespace

// Samples are spread evenly from time 0, with none at the very end. A 1 s curve with 4 samples is
// read at 0, 0.25, 0.5 and 0.75 s, the later three are delayed by 250, 500 and 750 ms, and each
// asks the device for the length that remains: 1, 0.75, 0.5 and 0.25 s.
void CurveHapticData::Play(IHapticsPlayer& player) const {
    try {
        const float duration = _amplitudeCurve.Duration();
        if (_sampleCount <= 0) throw std::invalid_argument("the curve has no samples");
        const float sampleInterval = duration / static_cast<float>(_sampleCount);
        const auto delayMs =
            static_cast<std::int64_t>(std::nearbyint(sampleInterval * 1000.0f));  // halves to even
        // A sample that fails ends the playback: the later ones are not tried, so one error is told.
        auto failed = std::make_shared<bool>(false);
        for (int i = 0; i < _sampleCount; ++i) {
            const float at = sampleInterval * static_cast<float>(i);
            const float amplitude = _amplitudeCurve.Evaluate(at);
            // Later samples run after this call has returned, so the values are copied in and the
            // failure flag is shared. The player is held by reference and must outlive the steps
            // it queues.
            auto sample = [&player, failed, amplitude, frequency = _frequency, length = duration - at] {
                if (*failed) return;
                try {
                    player.Device().PlayConstant(amplitude, frequency, length);
                } catch (const std::exception& error) {
                    *failed = true;
                    ReportCurveFailure(error);
                }
            };
            if (i == 0)
                sample();
            else
                player.After(delayMs * i, sample);
            if (*failed) return;
        }
    } catch (const std::exception& error) {
        ReportCurveFailure(error);
    }
}

// An entry that holds a null pointer counts as missing too. The config keeps ownership of what it
// returns.
const IHapticData* HapticsConfig::GetHaptic(std::string_view id) const {
    const auto found = _hapticDataList.find(std::string(id));
    if (found == _hapticDataList.end() || !found->second) {
        engine::log::Error("Haptic with ID {} not found in HapticsConfig.", id);
        return nullptr;
    }
    return found->second.get();
}

HapticsService::HapticsService(IHapticsRepository& hapticsRepository, IHapticsConfig& hapticsConfig,
                               ITimeProvider& timeProvider, platform::IHapticsDevice& device)
    : _hapticsRepository(hapticsRepository),
      _hapticsConfig(hapticsConfig),
      _timeProvider(timeProvider),
      _device(device) {}

HapticsService::~HapticsService() {
    // The comparison leaves the registration alone when another service has taken it over.
    if (helperService == this) helperService = nullptr;  // the helper never reaches a service that has gone
}

void HapticsService::TryPlay(std::string_view id) {
    if (!_hapticsRepository.GetHaptics()) return;
    _hapticBuffer.emplace_back(id);
}

void HapticsService::SetHaptics(bool value) {
    _hapticsRepository.SetHaptics(value);
    if (!value) {
        _hapticBuffer.clear();
        _hapticThrottle.clear();
    }
}

void HapticsService::LateTick() {
    // Steps and device come before the early return, because a curve already under way must
    // continue on frames without a request.
    RunDueSteps();
    _device.Update();
    if (_hapticBuffer.empty()) return;
    struct Candidate {
        std::string id;
        const IHapticData* data;
    };
    // Keeps the order of first request, which the stable sort below relies on to settle equal
    // priorities.
    std::vector<std::string> distinct;
    for (auto& id : _hapticBuffer)
        if (std::find(distinct.begin(), distinct.end(), id) == distinct.end())
            distinct.push_back(std::move(id));
    _hapticBuffer.clear();
    std::vector<Candidate> candidates;
    for (auto& id : distinct)  // an unknown id is reported once, however often it was asked for
        if (const IHapticData* data = _hapticsConfig.GetHaptic(id))
            candidates.push_back({std::move(id), data});
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.data->GetPriority() > b.data->GetPriority();
    });
    const std::int64_t now = Now();
    for (const auto& candidate : candidates) {
        const auto last = _hapticThrottle.find(candidate.id);
        // A play at 1000 with a throttle of 50 blocks the id at 1049 and frees it at 1050. A
        // blocked id gives way to the next candidate, and only the id that plays gets a new time.
        if (last != _hapticThrottle.end() && now < last->second + candidate.data->GetThrottleMilliseconds())
            continue;
        candidate.data->Play(*this);
        _hapticThrottle[candidate.id] = now;
        break;
    }
}

void HapticsService::After(std::int64_t milliseconds, std::function<void()> step) {
    // The multimap orders steps by due time and keeps those due at the same millisecond in the
    // order they were added.
    _steps.emplace(Now() + milliseconds, std::move(step));
}

void HapticsService::RunDueSteps() {
    const std::int64_t now = Now();
    while (!_steps.empty() && _steps.begin()->first <= now) {
        // Taken out of the map before it runs, so a step that throws is not run again and one that
        // schedules more cannot disturb this iteration.
        auto step = std::move(_steps.begin()->second);
        _steps.erase(_steps.begin());
        try {
            step();
        } catch (const std::exception& error) {
            ReportCurveFailure(error);
        }
    }
}

namespace HapticsHelper {
void Initialize(IHapticsService* hapticsService) { helperService = hapticsService; }
void Play(std::string_view id) {
    if (helperService) helperService->TryPlay(id);
}
bool GetHaptics() { return helperService && helperService->GetHaptics(); }
void SetHaptics(bool value) {
    if (helperService) helperService->SetHaptics(value);
}
}  // namespace HapticsHelper

void HapticsInstaller::Install(engine::Container& container) {
    container.Bind<HapticsConfig>().Under<IHapticsConfig>().FromResource(ConfigName);
    container.Bind<platform::GameControllerRumble>().InterfacesAndSelf().AsSingle();
    container.Bind<HapticsService>().InterfacesAndSelf().AsSingle().NonLazy();
}

}  // namespace core
