#pragma once

// The saved no-ads flag.

namespace game {

/// The saved no-ads flag: once set, every rewarded-ad button pays without a video.
class IAdsRepository {
public:
    virtual ~IAdsRepository() = default;
    virtual bool GetNoAdsActive() const = 0;
    /// Reaches the file at once.
    virtual void SetNoAdsActive(bool value) = 0;
};

}  // namespace game
