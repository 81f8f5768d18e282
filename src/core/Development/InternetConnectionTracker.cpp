/*
 * Keeps at most one ping request in flight and polls it from Update, which also switches the
 * bad-connection sign by the age of the last answer. Start picks the ping service and the address,
 * then sends the first request. Answers, timeouts and exceptions all go through EndPing, which
 * clears the request and schedules the next.
 */
#include "core/Development/InternetConnectionTracker.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/host/Settings.h"
#include "engine/scene/World.h"
#include "platform/Ping.h"

#include <cmath>
#include <exception>

RAILHEAD_COMPONENT(core::InternetConnectionTracker);

namespace core {

namespace {
constexpr std::string_view PingSetting = "ping";
}

void InternetConnectionTracker::Construct(platform::IPing* ping, const engine::Settings* settings) {
    _ping = ping;
    if (settings) _settingsPingAddress = settings->Find(PingSetting).value_or("");
}

InternetConnectionTracker::~InternetConnectionTracker() = default;

std::int64_t InternetConnectionTracker::Now() const { return World().Clock().WallClockMs(); }

void InternetConnectionTracker::Start() {
    if (!_ping) {
        _ownPing = std::make_unique<platform::IcmpPing>();
        _ping = _ownPing.get();
    }
    // The scene's address wins, then the setting, then the fallback.
    if (_pingAddress.empty()) _pingAddress = _settingsPingAddress;
    if (_pingAddress.empty()) _pingAddress = FallbackPingAddress;
    _started = true;
    // Counts the start as an answer; left at 0, the age would exceed the threshold at once and
    // show the sign.
    _lastPingTime = Now();
    SendPing();
}

void InternetConnectionTracker::SendPing() {
    _requestStarted = Now();
    try {
        _request = _ping->Send(_pingAddress);
    } catch (const std::exception& error) {
        engine::log::Error("Exception while pinging: {}", error.what());
        // A failed send also waits out the pause, so it is not retried every frame.
        EndPing();
    }
}

void InternetConnectionTracker::EndPing() {
    _request.reset();
    _nextPingAt = World().Clock().UnscaledTime() + PauseBetweenPingsSeconds;
}

void InternetConnectionTracker::Update() {
    const auto thresholdMs = static_cast<std::int64_t>(std::llround(_badConnectionThreshold * 1000.0));
    if (_request) {
        try {
            if (_request->Answered()) {
                _lastPingTime = Now();
                EndPing();
            } else if (Now() - _requestStarted > thresholdMs) {
                EndPing();  // abandoned: an answer after this does not count
            }
        } catch (const std::exception& error) {
            engine::log::Error("Exception while pinging: {}", error.what());
            EndPing();
        }
    } else if (World().Clock().UnscaledTime() >= _nextPingAt) {
        SendPing();
    }
    if (auto* indicator = _badConnectionIndicator.Get()) {
        // With the default 2.0 seconds the threshold is 2000 ms: an age of 2000 keeps the sign
        // hidden, 2001 shows it.
        const bool bad = Now() - _lastPingTime > thresholdMs;
        if (indicator->ActiveSelf() != bad) indicator->SetActive(bad);
    }
}

void InternetConnectionTracker::OnDestroy() {
    _request.reset();
    if (_started) engine::log::Info("Ping service canceled.");
}

}  // namespace core
