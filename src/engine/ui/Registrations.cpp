// Every interface component, by class name, so scene and template files can carry them.
#include "engine/assets/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// These lines stand outside `engine::ui`, so each class is given with its full namespace, and its
// header has to be among the includes above. A component renamed or moved to another namespace
// needs its line here changed to match, and a new one needs a line of its own.
RAILHEAD_COMPONENT(engine::ui::RectTransform);
RAILHEAD_COMPONENT(engine::ui::Canvas);
RAILHEAD_COMPONENT(engine::ui::CanvasGroup);
RAILHEAD_COMPONENT(engine::ui::Mask);
RAILHEAD_COMPONENT(engine::ui::Image);
RAILHEAD_COMPONENT(engine::ui::Text);
RAILHEAD_COMPONENT(engine::ui::Button);
RAILHEAD_COMPONENT(engine::ui::Toggle);
RAILHEAD_COMPONENT(engine::ui::ToggleGroup);
RAILHEAD_COMPONENT(engine::ui::Slider);
RAILHEAD_COMPONENT(engine::ui::ScrollView);
RAILHEAD_COMPONENT(engine::ui::InputField);
RAILHEAD_COMPONENT(engine::ui::LayoutElement);
RAILHEAD_COMPONENT(engine::ui::HorizontalLayout);
RAILHEAD_COMPONENT(engine::ui::VerticalLayout);
RAILHEAD_COMPONENT(engine::ui::GridLayout);
RAILHEAD_COMPONENT(engine::ui::ContentSizeFitter);
