#pragma once

// The count of rail pieces left, and a debug builder.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class IRailRoadBuilderService;

/// The count of rail pieces the player may still lay, "x3", shown only while there are any.
class RailPieceCounterWidget final : public engine::Component,
                                     public engine::Injectable<RailPieceCounterWidget> {
public:
    void Construct(IRailRoadBuilderService& builder);

protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();

    engine::ui::Text* _label = nullptr;
    engine::GameObject* _container = nullptr;  // below the widget, which keeps updating while it hides
    IRailRoadBuilderService* _builder = nullptr;

    BOOST_DESCRIBE_CLASS(RailPieceCounterWidget, (), (), (), (_label, _container))
};

/// Holds the track builder for a test scene's debug tools; it does nothing by itself.
class DebugRailRoadBuilder final : public engine::Component, public engine::Injectable<DebugRailRoadBuilder> {
public:
    void Construct(IRailRoadBuilderService& builder) { _builder = &builder; }
    IRailRoadBuilderService* Builder() const { return _builder; }

private:
    IRailRoadBuilderService* _builder = nullptr;

    BOOST_DESCRIBE_CLASS(DebugRailRoadBuilder, (), (), (), ())
};

}  // namespace game
