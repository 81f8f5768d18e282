/*
 * Reads and checks the ad unit ids, then binds the event hub, the loader and one of two mediation
 * services as single instances. Both public entry points use the same template and differ only in
 * the mediation type.
 */
#include "core/AdsMediation/AdsMediationInstaller.h"

#include "core/AdsMediation/AdsEvents.h"
#include "core/AdsMediation/AdsLoaderService.h"
#include "core/AdsMediation/MaxAdsMediationService.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Reflect.h"
#include "engine/di/Container.h"
#include "engine/tasks/Time.h"
#include "platform/RewardedVideo.h"

#include <algorithm>
#include <cctype>

namespace core {

namespace {

constexpr std::string_view SettingsFile = "settings.yaml";
constexpr std::string_view SettingsSection = "ads";
constexpr std::size_t AdUnitIdLength = 16;

template <typename MediationService>
void Bind(engine::Container& container) {
    // Read before the first binding, so a missing or malformed id throws while the container is
    // still untouched.
    const AdUnitSettings settings = AdsMediationInstaller::ReadSettings(engine::resources::Current());
    container.Bind<AdsEvents>().InterfacesAndSelf().AsSingle();
    container.Bind<AdsLoaderService>().InterfacesAndSelf().AsSingle();
    // Only the Android id is passed by hand; the hub and the video service in the constructor are
    // left to the container.
    container.Bind<MediationService>().InterfacesAndSelf().AsSingle().WithArguments(settings.AndroidADUnitId);
}

}  // namespace

void AdsMediationInstaller::Install(engine::Container& container) { Bind<MaxAdsMediationService>(container); }

void AdsMediationInstaller::BindEditor(engine::Container& container) {
    Bind<MaxAdsEditorMediationService>(container);
}

bool AdsMediationInstaller::IsAdUnitId(const std::string& text) {
    // The parameter is unsigned char because std::isxdigit is undefined for the negative values a
    // plain char can hold.
    return text.size() == AdUnitIdLength &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isxdigit(c) != 0; });
}

AdUnitSettings AdsMediationInstaller::ReadSettings(engine::Assets& assets) {
    const engine::assets::DataNode& document = assets.Document(SettingsFile);
    const engine::assets::DataNode* section = document.Find(SettingsSection);
    const std::string file = document.file ? *document.file : std::string(SettingsFile);
    if (!section)
        throw engine::assets::AssetError(file, document.line, std::string(SettingsSection),
                                         "the rewarded ad unit ids are missing");
    AdUnitSettings settings;
    engine::assets::ReadContext context(&assets);
    engine::assets::Read(*section, settings, context);
    // Both ids are checked although only the Android one is bound, so a malformed iOS id stops the
    // installation too. The pointers lead into `settings`, which Read has just filled.
    for (const auto& [key, value] : {std::pair{"AndroidADUnitId", &settings.AndroidADUnitId},
                                     std::pair{"iOSADUnitId", &settings.iOSADUnitId}}) {
        if (IsAdUnitId(*value)) continue;
        // Reports the key's own line if the key is present, otherwise the section's line, under a
        // path such as `ads.iOSADUnitId`.
        throw engine::assets::AssetError(file, section->Find(key) ? section->Find(key)->line : section->line,
                                         std::string(SettingsSection) + "." + key,
                                         "an ad unit id is 16 hexadecimal characters");
    }
    return settings;
}

}  // namespace core
