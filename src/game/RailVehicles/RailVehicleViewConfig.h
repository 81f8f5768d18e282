#pragma once

// What a train is made of, as the designers set it.

#include "engine/assets/Assets.h"

#include <boost/describe/class.hpp>

namespace game {

/// What a train is made of.
class IRailVehicleViewConfig {
public:
    virtual ~IRailVehicleViewConfig() = default;
    virtual const engine::TemplateRef& EngineRailVehicleTemplate() const = 0;
    virtual const engine::TemplateRef& PartRailVehicleTemplate() const = 0;
    virtual const engine::TemplateRef& RailVehicleTemplate() const = 0;
};

/// Loaded by the name "RailVehicleViewConfig".
class RailVehicleViewConfig final : public IRailVehicleViewConfig {
public:
    const engine::TemplateRef& EngineRailVehicleTemplate() const override {
        return _engineRailVehicleTemplate;
    }
    const engine::TemplateRef& PartRailVehicleTemplate() const override { return _partRailVehicleTemplate; }
    const engine::TemplateRef& RailVehicleTemplate() const override { return _railVehicleTemplate; }

private:
    engine::TemplateRef _engineRailVehicleTemplate;
    engine::TemplateRef _partRailVehicleTemplate;
    engine::TemplateRef _railVehicleTemplate;

    BOOST_DESCRIBE_CLASS(RailVehicleViewConfig, (IRailVehicleViewConfig), (), (),
                         (_engineRailVehicleTemplate, _partRailVehicleTemplate, _railVehicleTemplate))
};

}  // namespace game
