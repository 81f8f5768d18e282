#pragma once

// The game scene's hold on the workers' figures and their home.

#include "engine/assets/Assets.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

namespace game {

/// The game scene's hold on the workers: the template each worker's figure is made from.
class WorkerEntryPoint final : public engine::Component {
public:
    engine::TemplateRef WorkerTemplate;

    BOOST_DESCRIBE_CLASS(WorkerEntryPoint, (), (WorkerTemplate), (), ())
};

}  // namespace game
