#pragma once

// Binds the rewarded-ad services with the build's ad unit ids.

#include <boost/describe/class.hpp>

#include <string>

namespace engine {
class Assets;
class Container;
}  // namespace engine

namespace core {

/// The rewarded ad unit ids of the build, from the `ads` section of `settings.yaml`: 16
/// hexadecimal characters each. The iOS one is declared for that platform and read by nothing here.
struct AdUnitSettings {
    std::string AndroidADUnitId;
    std::string iOSADUnitId;
};
BOOST_DESCRIBE_STRUCT(AdUnitSettings, (), (AndroidADUnitId, iOSADUnitId))

/// Binds the rewarded ads of the project context: the hub, the loader and the mediation service on
/// the Android ad unit. The device's video service (`platform::IRewardedVideo`) is the composition
/// root's choice and must be bound before.
class AdsMediationInstaller {
public:
    void Install(engine::Container& container);
    /// The same with the development variant of the mediation service.
    void BindEditor(engine::Container& container);

    /// Reads and checks the ids; a missing or malformed one is an `assets::AssetError`.
    static AdUnitSettings ReadSettings(engine::Assets& assets);
    static bool IsAdUnitId(const std::string& text);
};

}  // namespace core
