#pragma once

// The game scene's hold on the track and its build buttons.

#include "engine/assets/Assets.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

namespace game {

class RailRoadBuildButtonsView;
class RailRoadView;

/// The game scene's hold on the track: the authored track, the templates of new pieces and the
/// build prompt.
class RailRoadEntryPoint final : public engine::Component {
public:
    game::RailRoadView* RailRoadView = nullptr;
    engine::TemplateRef StraightPieceTemplate;
    engine::TemplateRef LeftPieceTemplate;
    engine::TemplateRef RightPieceTemplate;
    game::RailRoadBuildButtonsView* RailRoadBuildButtonsView = nullptr;

    BOOST_DESCRIBE_CLASS(RailRoadEntryPoint, (),
                         (RailRoadView, StraightPieceTemplate, LeftPieceTemplate, RightPieceTemplate,
                          RailRoadBuildButtonsView),
                         (), ())
};

}  // namespace game
