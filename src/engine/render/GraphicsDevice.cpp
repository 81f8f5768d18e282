/*
 * Opens a window with an OpenGL ES context through SDL, shows its frames and reads them back as
 * pictures. Creation runs in a fixed order: video system, context attributes, window, context,
 * then the queries that need a current context. A failure at a required step throws a DeviceError
 * whose message includes SDL's reason. A screenshot goes through ReadPixels, which turns the rows
 * the right way up, and then WritePng.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/base/Log.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstring>
#include <string_view>

namespace engine {
namespace {

SDL_Window* Window(void* window) { return static_cast<SDL_Window*>(window); }

std::string NoDisplayMessage(std::string_view why) {
    return fmt::format(
        "There is no display to open the game's window on ({}). Start the game from a desktop session, "
        "or set SDL_VIDEODRIVER=offscreen to run it without a window.",
        why);
}

}  // namespace

glm::u8vec4 Image::Pixel(int x, int y) const {
    // A position outside the picture reads as transparent black instead of touching memory beyond
    // the pixels.
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
    // The index is computed in size_t so that large pictures do not overflow an int: in a picture
    // 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* at =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
              4];
    return {at[0], at[1], at[2], at[3]};
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(const DeviceOptions& options) {
    // SDL's own handlers would turn SIGINT and SIGTERM into a quit event that only the desktop
    // host reads, leaving the driver and the monkey deaf to both; the host handles them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw DeviceError(NoDisplayMessage(SDL_GetError()));
    // The video system and the GL driver stay loaded until SDL itself quits: drivers do not all
    // free what they hold when unloaded, and loading one again for every device only costs time.
    // Each device adds a hold and none gives it back.
    SDL_GL_LoadLibrary(nullptr);
    // The device exists before its window and context, so a throw further down lets the destructor
    // release whatever was already stored in it.
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());

    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the interface masks with it

    Uint32 flags = SDL_WINDOW_OPENGL | (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    glm::ivec2 size = glm::max(options.size, glm::ivec2(1));
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window) throw DeviceError(NoDisplayMessage(SDL_GetError()));
    device->_window = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        // Copied at once, because a later SDL call may overwrite the error text.
        std::string why = SDL_GetError();
        throw DeviceError(
            fmt::format("The graphics driver offers no OpenGL ES 3.0, which the game draws with ({}). Update "
                        "the graphics "
                        "driver, or install Mesa's (the libgles2 and libegl1 packages).",
                        why));
    }
    device->_context = context;
    SDL_GL_MakeCurrent(window, context);
    // The swap interval belongs to the current context, so this must follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    device->_maxSamples = samples;
    auto text = [](GLenum name) {
        // glGetString may return null, from which a std::string must not be built.
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "?");
    };
    const std::string renderer = text(GL_RENDERER);
    device->_description = renderer + ", " + text(GL_VERSION);
    // Software renderers are recognised by a part of their name, so a name outside this list
    // counts as hardware.
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(software) != std::string::npos) device->_drawsOnTheProcessor = true;
    log::Info("Drawing with {}", device->_description);
    return device;
}

GraphicsDevice::~GraphicsDevice() {
    // The context goes before the window it draws to. Either may be null when Create stopped
    // halfway.
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(Window(_window));
}

glm::ivec2 GraphicsDevice::Size() const {
    int width = 0, height = 0;
    // The drawable size is in pixels, which on some displays differs from the window's size in
    // screen units. The lower limit of 1 keeps buffers and ratios made from it from being zero.
    SDL_GL_GetDrawableSize(Window(_window), &width, &height);
    return glm::max(glm::ivec2(width, height), glm::ivec2(1));
}

void GraphicsDevice::Resize(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    SDL_SetWindowSize(Window(_window), size.x, size.y);
}

// After the swap the back buffer's contents are undefined, so a picture of the frame has to be
// read before this.
void GraphicsDevice::Present() { SDL_GL_SwapWindow(Window(_window)); }

std::uint32_t GraphicsDevice::WindowId() const { return SDL_GetWindowID(Window(_window)); }

Image GraphicsDevice::ReadPixels() const {
    glm::ivec2 size = Size();
    Image image{
        size.x, size.y,
        std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4)};
    // Reads the window's own framebuffer, and leaves it bound when done: a caller that was drawing
    // elsewhere must bind its own again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows are packed without padding, as the size of the buffer and the row arithmetic below
    // assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // OpenGL counts rows from the bottom; pictures count them from the top.
    std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in; with 5 rows it swaps 0 with 4 and 1 with 3, and the middle
    // one stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* top = &image.rgba[static_cast<std::size_t>(y) * row];
        std::uint8_t* bottom = &image.rgba[static_cast<std::size_t>(size.y - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    // The window is opaque, whatever alpha was drawn.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool GraphicsDevice::SaveScreenshot(const std::string& path) const { return WritePng(path, ReadPixels()); }

bool WritePng(const std::string& path, const Image& image) {
    // An empty picture is refused before the writer sees it. The last argument is the length of a
    // row in bytes, four for each pixel.
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        log::Error("Could not write the picture '{}'; check that its folder exists and can be written.",
                   path);
        return false;
    }
    return true;
}

}  // namespace engine
