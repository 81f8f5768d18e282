/*
 * Keeps the process's sprites in one map by name and fills it on demand. `FindSprite` answers from
 * the map first, then tries the folders in order, decodes the first matching PNG and stores it
 * through `AddSprite`. A failed lookup is stored as null until `AddSpriteFolder` clears it.
 */
#include "engine/ui/Sprites.h"

#include "engine/base/Log.h"

// Private to this file, so another user of the library cannot clash with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <map>
#include <memory>

namespace engine::ui {

namespace {

// A null entry means the name was looked up without success. The transparent comparison lets a
// `string_view` search the map without building a string.
struct SpriteLibrary {
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    std::vector<std::filesystem::path> folders{BuiltIconFolder()};
    unsigned nextId = 1;

    static SpriteLibrary& Instance() {
        static SpriteLibrary library;
        return library;
    }
};

}  // namespace

std::filesystem::path BuiltIconFolder() { return RAILHEAD_ICONS_DIR; }

void AddSpriteFolder(const std::filesystem::path& folder) {
    auto& library = SpriteLibrary::Instance();
    // Sprites already loaded stay as they are, so a folder meant to override an icon must be added
    // before that icon is first looked up.
    library.folders.insert(library.folders.begin(), folder);
    // Names that were missing may now be found.
    std::erase_if(library.sprites, [](auto& entry) { return entry.second == nullptr; });
}

const Sprite& AddSprite(std::string name, glm::ivec2 size, std::vector<std::uint8_t> rgba) {
    auto& library = SpriteLibrary::Instance();
    auto sprite = std::make_unique<Sprite>(Sprite{name, size, std::move(rgba), library.nextId++});
    const Sprite& added = *sprite;
    // Replacing a name destroys its former sprite, and references to that one become invalid.
    // `added` stays good because only the owning pointer moves.
    library.sprites[std::move(name)] = std::move(sprite);
    return added;
}

const Sprite* FindSprite(std::string_view name) {
    auto& library = SpriteLibrary::Instance();
    if (auto found = library.sprites.find(name); found != library.sprites.end()) return found->second.get();
    for (const auto& folder : library.folders) {
        const std::filesystem::path path = folder / (std::string(name) + ".png");
        std::error_code error;
        if (!std::filesystem::exists(path, error)) continue;
        int width = 0, height = 0, channels = 0;
        // Asks for four channels whatever the file holds, which is why the copy below counts width
        // * height * 4 bytes.
        stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
        if (!pixels) {
            log::Error("[Interface] the sprite {} could not be read: {}", path.string(),
                       stbi_failure_reason());
            break;
        }
        std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
        stbi_image_free(pixels);
        return &AddSprite(std::string(name), {width, height}, std::move(rgba));
    }
    log::Error("[Interface] no sprite named '{}'", name);
    // Spares later lookups the disk search and a repeated error.
    library.sprites.emplace(std::string(name), nullptr);
    return nullptr;
}

}  // namespace engine::ui
