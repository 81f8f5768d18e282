#pragma once

// The popup stack of the whole game.

#include "core/DiExtensions/AppStateHandler.h"
#include "core/Popups/IPopupService.h"
#include "core/Popups/PopupEvents.h"
#include "core/Popups/PopupFactory.h"
#include "engine/di/Injection.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/GameObject.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace core {

/// The popup stack of the whole process. It lives in the project context; the registries it asks
/// belong to the contexts, so the innermost scene decides what a name shows.
///
/// On a restart it forgets its popups and renews its event streams, so nothing subscribed before
/// the restart hears of popups after it. It unregisters from the restart when its context ends.
class PopupService final : public IPopupService,
                           public IRestartable,
                           public engine::IInitializable,
                           public engine::IDisposable {
public:
    PopupService(PopupFactory& popupFactory, PresenterFactory& presenterFactory,
                 IAppStateHandler* appStateHandler, PopupEvents& events);

    bool IsShowing(PopupName name) const override;
    const std::vector<engine::Handle<Popup>>& GetActivePopups() const override { return _activePopups; }
    ShownPopup Show(PopupName name, std::shared_ptr<PopupParameters> parameters = nullptr) override;
    void HideAll() override;
    void Hide(PopupName name) override;
    void ClearActivePopups() override { _activePopups.clear(); }
    void SetTransform(engine::GameObject& root) override;
    bool IsOnTop(const Popup& popup) const override;

    void OnAppRestart() override;
    void Initialize() override;
    void Dispose() override;

    /// The names of the open popups, oldest first: what the driver reports.
    std::vector<std::string> ActivePopupNames() const;

private:
    PopupFactory& _popupFactory;
    PresenterFactory& _presenterFactory;
    IAppStateHandler* _appStateHandler;
    PopupEvents& _events;
    std::vector<engine::Handle<Popup>> _activePopups;
    engine::Handle<engine::GameObject> _root;
    bool _registered = false;

    BOOST_DESCRIBE_CLASS(PopupService,
                         (IPopupService, IRestartable, engine::IInitializable, engine::IDisposable), (), (),
                         ())
};

/// Makes its object the root under which popups are made, once it is injected.
class PopupHolder final : public engine::Component, public engine::Injectable<PopupHolder> {
public:
    void Construct(IPopupService& popups);

protected:
    void Awake() override;

private:
    IPopupService* _popups = nullptr;
};

}  // namespace core
