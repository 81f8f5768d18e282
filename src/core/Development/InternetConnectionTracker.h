#pragma once

// The connection indicator: pings and the bad-connection sign.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Settings;
}

namespace platform {
class IPing;
class PingRequest;
}  // namespace platform

namespace core {

/// Pings an address over and over, one request at a time, and shows the bad-connection sign while
/// the last answer is older than the threshold. A request unanswered after the threshold is
/// abandoned; the next one goes out a second after the last was answered or abandoned. With no
/// network the sign shows two seconds after start and stays until an answer comes.
///
/// The address is the build's setting "ping" unless the scene names another.
class InternetConnectionTracker final : public engine::Component,
                                        public engine::Injectable<InternetConnectionTracker> {
public:
    /// The ping to use (without one the tracker makes its own), and the build's settings.
    void Construct(platform::IPing* ping, const engine::Settings* settings);
    ~InternetConnectionTracker() override;

    const std::string& PingAddress() const { return _pingAddress; }
    void SetPingAddress(std::string address) { _pingAddress = std::move(address); }

    static constexpr double PauseBetweenPingsSeconds = 1.0;
    /// Where the tracker pings when neither the scene nor the settings name an address.
    static constexpr const char* FallbackPingAddress = "127.0.0.1";

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SendPing();
    void EndPing();
    std::int64_t Now() const;

    std::string _pingAddress;              // empty: the build's address
    double _badConnectionThreshold = 2.0;  // seconds
    engine::Handle<engine::GameObject> _badConnectionIndicator;

    platform::IPing* _ping = nullptr;
    std::string _settingsPingAddress;
    std::unique_ptr<platform::IPing> _ownPing;
    std::unique_ptr<platform::PingRequest> _request;
    std::int64_t _lastPingTime = 0;    // wall-clock Unix ms of the last answer
    std::int64_t _requestStarted = 0;  // wall-clock Unix ms
    double _nextPingAt = 0.0;          // unscaled seconds
    bool _started = false;

    BOOST_DESCRIBE_CLASS(InternetConnectionTracker, (), (), (),
                         (_pingAddress, _badConnectionThreshold, _badConnectionIndicator))
};

}  // namespace core
