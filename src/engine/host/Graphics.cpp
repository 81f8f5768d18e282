/*
 * Opens the window with its drawing context, and draws the world with the interface over it into a
 * picture that can be saved. The device is created first and the world's renderer is built on it;
 * the interface renderer waits for the first shot. A shot keeps a fixed order: world, interface,
 * resolve, save. Work that reaches the window system runs while a `WindowSystemAllocations` lives,
 * so the leak checker passes over what is allocated there.
 */
#include "engine/host/Graphics.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/host/LeakCheck.h"
#include "engine/render/AuthoringOutlines.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>

namespace engine {
namespace {

// The authoring outlines: every interface rectangle, the controls in a colour of their own.
constexpr glm::vec4 ElementOutline{0.2f, 0.8f, 1.0f, 0.8f};
constexpr glm::vec4 ControlOutline{1.0f, 0.55f, 0.1f, 1.0f};
constexpr float OutlinePixels = 2.0f;

// Draws the border as four filled strips laid inwards from the edges. With a width of 2, a box
// from (10, 10) to (110, 60) gets its top strip from y 10 to 12 and its bottom strip from y 58 to
// 60. The strips overlap at the corners.
void AddBox(ui::DrawList& list, const ui::Rect& box, glm::vec4 color) {
    const auto quad = [&](glm::vec2 min, glm::vec2 max) {
        list.AddQuad({{glm::vec2(min.x, max.y), glm::vec2(max.x, max.y), glm::vec2(max.x, min.y),
                       glm::vec2(min.x, min.y)}},
                     color, ui::DrawTexture::None, nullptr);
    };
    const float w = OutlinePixels;
    quad(box.min, {box.max.x, box.min.y + w});
    quad({box.min.x, box.max.y - w}, box.max);
    quad(box.min, {box.min.x + w, box.max.y});
    quad({box.max.x - w, box.min.y}, box.max);
}

void AddOutlines(const ui::Interface& ui, ui::DrawList& list) {
    // Drops any clip still set in the list by what was added before, which could otherwise cut the
    // boxes.
    list.SetClip(std::nullopt);
    for (ui::Canvas* canvas : ui.Canvases())
        canvas->Owner().VisitDepthFirst(false, [&](const GameObject& object) {
            if (const auto* rect = ui::RectTransform::Of(object))
                AddBox(list, rect->WindowRect(),
                       object.GetComponent<ui::Selectable>() ? ControlOutline : ElementOutline);
        });
}

class GameGraphics final : public IGraphicsDevice {
public:
    GameGraphics(Application& application, const WindowRequest& request, bool visible)
        : _application(application) {
        WindowSystemAllocations ignored;
        // A hidden window needs no display: unless told otherwise, draw without one.
        if (!visible && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // A device failure becomes the `StartupError` that callers of `CreateGraphics` are told to
        // expect. A hidden window also goes without vsync, as nobody watches it.
        try {
            _device = GraphicsDevice::Create(
                {.title = request.title, .size = request.size, .visible = visible, .vsync = visible});
        } catch (const DeviceError& error) {
            throw StartupError(error.what());
        }
        _renderer = std::make_unique<Renderer>(application.World(), *_device);
        _renderer->Models().SetSource(ModelFiles(application.Assets()));
        // A hidden window leaves this off: `SaveShot` builds and draws the interface's list
        // itself.
        if (visible) application.Ui().EnableDrawing();
    }
    // Releases in the reverse order of creation, the renderers before the device they draw with.
    // The explicit resets matter: members are destroyed after this body ends, when `ignored` is
    // already gone and the leak checker is counting again.
    ~GameGraphics() override {
        WindowSystemAllocations ignored;
        _interfaceRenderer.reset();
        _renderer.reset();
        _device.reset();
    }

    glm::ivec2 Size() const override { return _device->Size(); }

    void Present() override {
        WindowSystemAllocations ignored;
        _device->Present();
    }

    std::optional<std::string> SaveShot(const std::filesystem::path& file, bool outlines) override {
        WindowSystemAllocations ignored;
        // The frame as it stands, drawn the way a frame's drawing phase would draw it; with the
        // outlines, what the world's components draw about themselves is shown for this one draw.
        Disposable worldOutlines;
        if (outlines)
            if (Scene* scene = _application.World().ActiveScene())
                worldOutlines = ShowOutlines(_application.World(), *scene);
        _renderer->Draw();
        // Ends the world's outlines straight after the one draw that should show them, so later
        // frames are drawn without them.
        worldOutlines.Dispose();
        ui::DrawList list;
        _application.Ui().BuildDrawList(list);
        if (outlines) AddOutlines(_application.Ui(), list);
        // Made on the first shot and kept for later ones, so a run without shots never builds it.
        if (!_interfaceRenderer) _interfaceRenderer = std::make_unique<ui::InterfaceRenderer>();
        _interfaceRenderer->Draw(list, _device->Size());
        // Comes after both draws, so that the saved picture holds the world and the interface
        // together.
        _renderer->Resolve();
        if (!_device->SaveScreenshot(file.string()))
            return fmt::format("{} could not be written", file.string());
        return std::nullopt;
    }

private:
    Application& _application;
    std::unique_ptr<GraphicsDevice> _device;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<ui::InterfaceRenderer> _interfaceRenderer;
};

}  // namespace

std::unique_ptr<IGraphicsDevice> CreateGraphics(Application& application, const WindowRequest& request,
                                                bool visible) {
    return std::make_unique<GameGraphics>(application, request, visible);
}

}  // namespace engine
