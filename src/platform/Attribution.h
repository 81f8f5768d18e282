#pragma once

// Attribution and social services: what the game tells them, and their local stand-ins.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class ServiceRecorder;

/// One ad impression's revenue as the attribution service takes it.
struct AdRevenueRecord {
    std::string AdPlatform;
    std::string Currency;
    double Revenue = 0.0;
    std::string AdUnitId;
    std::string PlacementName;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void ReportAdRevenue(const AdRevenueRecord& record) = 0;
};

/// The social service: it starts once and hears of each activation. While it is started it may
/// hide the game and show it again, telling the handler given at start.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void()> onInitialized,
                            std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

/// The attribution service of a desktop: every report is a line of `services/attribution.jsonl`.
class LocalAttribution final : public IAttribution {
public:
    explicit LocalAttribution(std::filesystem::path dataFolder);
    ~LocalAttribution() override;
    void ReportAdRevenue(const AdRevenueRecord& record) override;

private:
    std::unique_ptr<ServiceRecorder> _recorder;
};

/// The social service of a desktop: it starts at once, records its calls in
/// `services/social.jsonl`, and `SetGameShown` plays it hiding and showing the game.
class LocalSocialSdk final : public ISocialSdk {
public:
    explicit LocalSocialSdk(std::filesystem::path dataFolder);
    ~LocalSocialSdk() override;
    bool IsInitialized() const override { return _initialized; }
    void Initialize(std::function<void()> onInitialized,
                    std::function<void(bool isGameShown)> onHideGame) override;
    void ActivateApp() override;

    void SetGameShown(bool shown);
    /// Makes the next start fail, as a device without the service would.
    void FailToStart() { _failStart = true; }

private:
    std::unique_ptr<ServiceRecorder> _recorder;
    bool _initialized = false;
    bool _failStart = false;
    std::function<void(bool)> _onHideGame;
};

}  // namespace platform
