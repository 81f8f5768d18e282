#pragma once

// The overlay of one tutorial and the factory that makes it.

#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Tutorial/TutorialService.h"

#include <boost/describe/class.hpp>

#include <map>
#include <string>
#include <vector>

namespace core {
class DynamicDiContainerResolver;
}

namespace game {

class TutorialPage;

/// The overlay of one tutorial: its pages in order. It starts at the page after the last saved
/// one, moves on as pages complete, and after the last marks the tutorial complete and goes.
class TutorialCanvasView final : public engine::Component, public engine::Injectable<TutorialCanvasView> {
public:
    void Construct(ITutorialService& tutorialService, ITutorialEvents& tutorialEvents);

    game::TutorialType TutorialType() const { return _tutorialType; }
    /// For an overlay made in code; a template lists its pages.
    void SetPages(std::vector<engine::Handle<TutorialPage>> pages) { _tutorialPages = std::move(pages); }
    /// The page shown now; −1 before the start and after the end.
    int CurrentPage() const { return _current; }

protected:
    void Start() override;

private:
    void OnPageCompleted(const TutorialEventData& data);
    void OnForceFinished(const TutorialEventData& data);
    void Finish();

    std::vector<engine::Handle<TutorialPage>> _tutorialPages;
    game::TutorialType _tutorialType = TutorialType::StartTutorial;
    ITutorialService* _tutorialService = nullptr;
    ITutorialEvents* _tutorialEvents = nullptr;
    engine::Lifetime _subscriptions;
    int _current = -1;
    bool _finished = false;

    BOOST_DESCRIBE_CLASS(TutorialCanvasView, (), (), (), (_tutorialPages, _tutorialType))
};

/// Which template is the overlay of which tutorial, by the tutorial's name.
struct TutorialViewsConfig {
    std::map<std::string, std::string, std::less<>> _views;
};
BOOST_DESCRIBE_STRUCT(TutorialViewsConfig, (), (_views))

/// Makes overlays in the current scene's container, which injects them; they go with the scene.
class TutorialCanvasViewFactoryImpl final : public TutorialCanvasViewFactory {
public:
    TutorialCanvasViewFactoryImpl(TutorialViewsConfig& views, core::DynamicDiContainerResolver& resolver);
    /// Null, with an error line, for a tutorial without a template.
    TutorialCanvasView* Create(game::TutorialType type) override;

private:
    TutorialViewsConfig& _views;
    core::DynamicDiContainerResolver& _resolver;
};

}  // namespace game
