/*
 * Writes each ad-revenue report, social start and activation as one JSON line through a
 * `ServiceRecorder` that each object owns.
 */
#include "platform/Attribution.h"

#include "platform/ServiceRecorder.h"

#include <nlohmann/json.hpp>

namespace platform {

LocalAttribution::LocalAttribution(std::filesystem::path dataFolder)
    : _recorder(std::make_unique<ServiceRecorder>(std::move(dataFolder), "attribution")) {}
// Defined here because the header only forward-declares `ServiceRecorder`, and `unique_ptr` needs
// the complete type to delete it.
LocalAttribution::~LocalAttribution() = default;

void LocalAttribution::ReportAdRevenue(const AdRevenueRecord& record) {
    nlohmann::ordered_json line;
    line["call"] = "adRevenue";
    line["adPlatform"] = record.AdPlatform;
    line["currency"] = record.Currency;
    line["revenue"] = record.Revenue;
    line["adUnitId"] = record.AdUnitId;
    line["placement"] = record.PlacementName;
    _recorder->Record(line.dump());
}

LocalSocialSdk::LocalSocialSdk(std::filesystem::path dataFolder)
    : _recorder(std::make_unique<ServiceRecorder>(std::move(dataFolder), "social")) {}
LocalSocialSdk::~LocalSocialSdk() = default;

void LocalSocialSdk::Initialize(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) {
    _recorder->Record(R"({"call":"initialize"})");
    _initialized = !_failStart;
    _onHideGame = std::move(onHideGame);
    // Runs after a failed start too, so the callback has to ask `IsInitialized()`. The state and
    // handler are set first, so it may call `SetGameShown` at once.
    if (onInitialized) onInitialized();
}

void LocalSocialSdk::ActivateApp() { _recorder->Record(R"({"call":"activateApp"})"); }

void LocalSocialSdk::SetGameShown(bool shown) {
    if (_onHideGame) _onHideGame(shown);
}

}  // namespace platform
