#pragma once

// A component that fills a label from the string table.

#include "engine/locale/Localization.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

namespace engine::ui {
class Text;
}

namespace core {

/// Fills a text of the interface from table "Main" once, when it is created: a later change of
/// language does not refresh it (the game restarts for that). A key the table lacks keeps the
/// authored text and logs a warning naming the object.
class QuenbryLocalizeStringEvent final : public engine::Component {
public:
    engine::LocalizedString _key;
    /// The text to fill; the one on its own object when left empty.
    engine::Handle<engine::ui::Text> _text;

protected:
    void Awake() override;

    BOOST_DESCRIBE_CLASS(QuenbryLocalizeStringEvent, (engine::Component), (_key, _text), (), ())
};

}  // namespace core
