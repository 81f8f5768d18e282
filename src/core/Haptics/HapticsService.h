#pragma once

// The haptics service: configured vibrations by id, the player's switch and a throttle.

#include "core/Haptics/HapticData.h"
#include "core/Haptics/IHapticsRepository.h"
#include "core/Timers/ITimeProvider.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Container;
}

namespace core {

/// The designer's vibrations by id ("HapticsConfig-Android").
class IHapticsConfig {
public:
    virtual ~IHapticsConfig() = default;
    /// The vibration, or null after logging an error naming the id.
    virtual const IHapticData* GetHaptic(std::string_view id) const = 0;
};

class HapticsConfig final : public IHapticsConfig {
public:
    const IHapticData* GetHaptic(std::string_view id) const override;

    std::map<std::string, std::shared_ptr<IHapticData>> _hapticDataList;

    BOOST_DESCRIBE_CLASS(HapticsConfig, (IHapticsConfig), (_hapticDataList), (), ())
};

/// The ids the game requests.
namespace HapticIds {
inline constexpr std::string_view ButtonPress = "ButtonPress";
inline constexpr std::string_view ToggleOn = "ToggleOn";
inline constexpr std::string_view ToggleOff = "ToggleOff";
inline constexpr std::string_view LuckyDraw = "LuckyDraw";
inline constexpr std::string_view DrillTargetDestroyed = "DrillTargetDestroyed";
inline constexpr std::string_view DrillCritical = "DrillCritical";
inline constexpr std::string_view DrillTargetCollision = "DrillTargetCollision";
inline constexpr std::string_view ShipDamaged = "ShipDamaged";
inline constexpr std::string_view ShipDestroyed = "ShipDestroyed";
inline constexpr std::string_view CoreDestroyed = "CoreDestroyed";
}  // namespace HapticIds

class IHapticsService {
public:
    virtual ~IHapticsService() = default;
    /// Queues a vibration for the end of the frame; nothing when the player switched haptics off.
    virtual void TryPlay(std::string_view id) = 0;
    virtual bool GetHaptics() const = 0;
    /// Stores the player's choice; switching off forgets what was queued and every throttle.
    virtual void SetHaptics(bool value) = 0;
};

/// Vibrations by id. All requests of a frame are gathered, and after the frame's updates only one
/// plays: the one of highest priority (the first requested among equals) whose own throttle has
/// passed; the others are dropped. Throttles count wall-clock milliseconds.
class HapticsService final : public IHapticsService, public engine::ILateTickable, private IHapticsPlayer {
public:
    HapticsService(IHapticsRepository& hapticsRepository, IHapticsConfig& hapticsConfig,
                   ITimeProvider& timeProvider, platform::IHapticsDevice& device);
    ~HapticsService() override;

    void TryPlay(std::string_view id) override;
    bool GetHaptics() const override { return _hapticsRepository.GetHaptics(); }
    void SetHaptics(bool value) override;

    /// The flush, once a frame after all updates; also runs the later steps of curves that are due.
    void LateTick() override;

private:
    platform::IHapticsDevice& Device() override { return _device; }
    void After(std::int64_t milliseconds, std::function<void()> step) override;
    std::int64_t Now() const { return _timeProvider.CurrentTimeMilliseconds(); }
    void RunDueSteps();

    IHapticsRepository& _hapticsRepository;
    IHapticsConfig& _hapticsConfig;
    ITimeProvider& _timeProvider;
    platform::IHapticsDevice& _device;
    std::map<std::string, std::int64_t, std::less<>> _hapticThrottle;  // id: last play, Unix ms
    std::vector<std::string> _hapticBuffer;
    std::multimap<std::int64_t, std::function<void()>> _steps;  // due time: step

    BOOST_DESCRIBE_CLASS(HapticsService, (IHapticsService, engine::ILateTickable), (), (), ())
};

/// For code the container does not make: the entry context's haptics service once it has started.
/// Before that, requests do nothing and haptics read as off.
namespace HapticsHelper {
void Initialize(IHapticsService* hapticsService);
void Play(std::string_view id);
bool GetHaptics();
void SetHaptics(bool value);
}  // namespace HapticsHelper

/// The service (made while the context is built), its configuration and the device.
class HapticsInstaller {
public:
    static constexpr std::string_view ConfigName = "HapticsConfig-Android";
    void Install(engine::Container& container);
};

}  // namespace core
