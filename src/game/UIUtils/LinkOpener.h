#pragma once

// A button that opens an address.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

#include <boost/describe/class.hpp>

namespace platform {
class ISystemLinks;
}

namespace game {

/// Makes the links of its label tappable: a tap on `<link=https://...>words</link>` opens that
/// address with the device's opener; a tap beside the links does nothing.
class LinkOpener final : public engine::Component,
                         public engine::ui::PointerHandler,
                         public engine::Injectable<LinkOpener> {
public:
    void Construct(platform::ISystemLinks& links) { _links = &links; }

    unsigned HandledEvents() const override { return engine::ui::HandlesClick; }
    void OnPointerClick(const engine::ui::PointerData& pointer) override;

protected:
    void Awake() override;

private:
    platform::ISystemLinks* _links = nullptr;

    BOOST_DESCRIBE_CLASS(LinkOpener, (), (), (), ())
};

}  // namespace game
