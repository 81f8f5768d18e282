/*
 * Wraps a button's clicks in a stream that looks the button up through a handle at each
 * subscription, then throttles that stream on the world's clock.
 */
#include "core/ExtensionMethods/ButtonExtensions.h"

#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Controls.h"

namespace core::ButtonExtensions {

engine::Observable<engine::Unit> OnClickThrottleFirst(engine::ui::Button& button, double seconds) {
    engine::Handle<engine::ui::Button> target = &button;
    engine::Observable<engine::Unit> clicks([target](engine::Observable<engine::Unit>::Handler handler) {
        auto* live = target.Get();
        if (!live) return engine::Disposable();
        return live->OnClick().Subscribe([handler] { handler(engine::Unit{}); });
    });
    auto* time = button.World().System<engine::Time>();
    // With no clock to measure the window, the clicks pass unthrottled.
    if (!time) return clicks;
    return clicks.ThrottleFirst(*time, seconds);
}

}  // namespace core::ButtonExtensions
