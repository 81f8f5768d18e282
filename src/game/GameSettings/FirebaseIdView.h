#pragma once

// The settings' profile id of the signed-in player.

#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

namespace core {
class IToastService;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace platform {
class ISystemLinks;
}

namespace game {

class IAuthenticationEvents;

/// The player's profile id (the backend user id in the save), kept current while shown; a tap
/// copies it to the clipboard, for support requests.
class FirebaseIdView final : public engine::Component, public engine::Injectable<FirebaseIdView> {
public:
    static constexpr float ToastSeconds = 2.0f;

    void Construct(ICommandApplier& commandApplier, IAuthenticationEvents& events,
                   core::IToastService& toasts, platform::ISystemLinks& links);

    engine::Handle<engine::ui::Text> idText;
    engine::Handle<engine::ui::Button> button;

protected:
    void OnEnable() override;
    void OnDisable() override { _whileEnabled.reset(); }

private:
    std::string Id() const;
    void Draw();
    void Copy();

    ICommandApplier* _commandApplier = nullptr;
    IAuthenticationEvents* _events = nullptr;
    core::IToastService* _toasts = nullptr;
    platform::ISystemLinks* _links = nullptr;
    std::unique_ptr<engine::Lifetime> _whileEnabled;

    BOOST_DESCRIBE_CLASS(FirebaseIdView, (), (idText, button), (), ())
};

}  // namespace game
