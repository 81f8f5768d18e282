#pragma once

// The debug menu: its installer, its overlay and its services.

#include "engine/di/Context.h"
#include "engine/di/Injection.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>

namespace engine {
class World;
}
namespace engine::ui {
class Text;
}
namespace core {
class IAppStateHandler;
class IToastService;
}  // namespace core

namespace game {

class DebugConsoleView;

/// Brings the debug menu into the context it is installed in, which must also hold the wallet,
/// the upgrades, the save, the popups and the application's state handler: every option block,
/// the full reset they share, and the console on screen (`_console`, an object of the scene).
class CheatsInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

private:
    engine::Handle<DebugConsoleView> _console;

    BOOST_DESCRIBE_CLASS(CheatsInstaller, (engine::InstallerComponent), (), (), (_console))
};

/// A line of red text in the top left corner over everything, for messages while developing.
/// One per run of the game; `AddOverlayMessage` appends a line.
class DebugTextOverlay final : public engine::Component {
public:
    static constexpr float FontSize = 24;
    static constexpr int SortOrder = 900;

    void AddOverlayMessage(const std::string& message);
    const std::string& Message() const { return _message; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::string _message;
    engine::Handle<engine::ui::Text> _text;

    BOOST_DESCRIBE_CLASS(DebugTextOverlay, (), (), (), ())
};

/// What a developer's code may call on the menu: a toast saying a cheat was not applied, a line on
/// the overlay, and a restart.
class CheatsHelper {
public:
    CheatsHelper(engine::World& world, core::IAppStateHandler& appStateHandler, core::IToastService& toasts);

    void ShowMessage(const std::string& message, float duration);
    void AddGizmosMessage(const std::string& message);
    void ReloadGame();

private:
    core::IToastService& _toasts;
    core::IAppStateHandler& _appStateHandler;
    engine::Handle<DebugTextOverlay> _overlay;
};

/// Makes the menu's `CheatsHelper` when its container initialises it.
class MenuCheatsService final : public engine::IInitializable, public engine::IDisposable {
public:
    MenuCheatsService(engine::World& world, core::IAppStateHandler& appStateHandler,
                      core::IToastService& toasts);
    void Initialize() override;
    void Dispose() override {}

    CheatsHelper* Helper() const { return _helper.get(); }

private:
    engine::World& _world;
    core::IAppStateHandler& _appStateHandler;
    core::IToastService& _toasts;
    std::unique_ptr<CheatsHelper> _helper;

    BOOST_DESCRIBE_CLASS(MenuCheatsService, (engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace game
