/*
 * Writes a localized text into a label when the component awakes. The key is checked before the
 * label is touched, so a failed check returns with the label unchanged.
 */
#include "core/Localization/QuenbryLocalizeStringEvent.h"

#include "core/Localization/QuenbryLocalization.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

RAILHEAD_COMPONENT(core::QuenbryLocalizeStringEvent);

namespace core {

void QuenbryLocalizeStringEvent::Awake() {
    engine::ui::Text* text = _text.Get();
    // An assigned label wins over the owner's own; if neither exists, the key is still checked but
    // nothing is written.
    if (!text) text = Owner().GetComponent<engine::ui::Text>();
    if (!QuenbryLocalization::KeyExists(_key, QuenbryLocalization::DefaultTable)) {
        engine::log::Warning("{} is trying to access a non-existing key", Owner().Name());
        return;
    }
    if (text)
        text->text =
            QuenbryLocalization::Get(_key.entry, _key.table.empty() ? QuenbryLocalization::DefaultTable
                                                                    : std::string_view(_key.table));
}

}  // namespace core
