#pragma once

// The tab bar's events.

#include "engine/rx/Subject.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <optional>
#include <string>

namespace game {

/// The tabs along the bottom of the menu.
enum class HudKey { Shop = 0, Upgrades = 1, Home = 2 };
BOOST_DESCRIBE_ENUM(HudKey, Shop, Upgrades, Home)

struct BottomHudData {
    HudKey ButtonKey = HudKey::Home;
    std::optional<std::string> Metadata;  // what the asker wants the tab to show first; none for nothing
};

/// The menu's tab bar as a hub: anyone asks for a tab with `ForceKey`, and the bar says on
/// `OnKeyOpened` which tab it has just opened. Lives with the menu scene.
class IBottomHudEvents {
public:
    virtual ~IBottomHudEvents() = default;
    virtual engine::Subject<BottomHudData>& ForceKey() = 0;
    virtual engine::Subject<BottomHudData>& OnKeyOpened() = 0;
};

class BottomHudEvents final : public IBottomHudEvents {
public:
    engine::Subject<BottomHudData>& ForceKey() override { return _forceKey; }
    engine::Subject<BottomHudData>& OnKeyOpened() override { return _onKeyOpened; }

private:
    engine::Subject<BottomHudData> _forceKey;
    engine::Subject<BottomHudData> _onKeyOpened;

    BOOST_DESCRIBE_CLASS(BottomHudEvents, (IBottomHudEvents), (), (), ())
};

}  // namespace game
