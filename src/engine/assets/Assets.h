#pragma once

// Finding and loading the game's data files by name, through the folders put in front of the shipped ones.

#include "engine/assets/DataNode.h"
#include "engine/assets/Reflect.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
class Localization;
class Scene;
class World;

namespace assets {
struct CsvTable;
}

/// The game's data files, found by name through a search path: folders put in front (by
/// `--assets DIR`, the first given searched first) and last the source tree's `assets/`. A file
/// in a front folder wins over one of the same name behind it.
///
/// Under the search path:
/// - `scenes/<Name>.yaml`: `objects:`, a list of object trees (see `Instantiate` for their form);
/// - `templates/<path>.yaml`: one object tree, instantiated by path ("ui/Button") or, when the
///   name is unique, by file name alone ("WinPopup");
/// - `config/<Name>.yaml`: the fields of a configuration record, loaded by `Load<T>`;
/// - `sheets/<sheet>.csv`: column names in the first row, read into `Sheet` fields;
/// - `locales/`: string tables, see `Localization`.
///
/// Everything is parsed once and cached. A fault in a file throws `assets::AssetError` naming file,
/// line and field. Main thread only.
class Assets {
public:
    /// Searches `front` (first one first), then the source tree's `assets/`.
    explicit Assets(std::vector<std::filesystem::path> front = {});
    /// Searches exactly `folders`; for tests and tools.
    static std::unique_ptr<Assets> FromFolders(std::vector<std::filesystem::path> folders);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    const std::vector<std::filesystem::path>& SearchPath() const;
    /// The first file at `relative` along the search path.
    std::optional<std::filesystem::path> Find(std::string_view relative) const;
    /// Files under `folder` (recursively) with `extension`, as paths relative to the folder
    /// without the extension, from every search folder, sorted and without repeats.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;
    /// A parsed YAML file by its path under the search path, cached.
    const assets::DataNode& Document(std::string_view relative);

    /// The configuration `config/<name>.yaml` read as a T, made once and shared afterwards.
    template <typename T>
    std::shared_ptr<T> Load(std::string_view name) {
        return LoadFile<T>(ConfigPath(name));
    }
    /// Any YAML file under the search path read as a T ("settings.yaml"), made once.
    template <typename T>
    std::shared_ptr<T> LoadFile(std::string_view relative) {
        if (auto cached = Cached(typeid(T), relative)) return std::static_pointer_cast<T>(cached);
        const assets::DataNode& document = Document(relative);
        auto value = std::make_shared<T>();
        assets::ReadContext context(this);
        assets::Read(document, *value, context);
        Cache(typeid(T), std::string(relative), value);
        return value;
    }
    bool HasConfig(std::string_view name) const;

    /// `sheets/<name>.csv`, parsed and cached; a missing one is an `AssetError`.
    const assets::CsvTable& Sheet(std::string_view name);
    bool HasSheet(std::string_view name) const;

    /// Builds the template `name` as a new root of `scene`, or as the last child of `parent`, and
    /// returns its root, named "<name of the template's root>(Clone)".
    ///
    /// An object tree is a map: `name`, `active`, `layer`, `tag`, `position`, `rotation` (Euler
    /// degrees), `scale`, `components` (a map from registered class name to fields), `children`
    /// (a list of trees), `include` (a template to start from) and `set` (overrides by child
    /// path, each a map of component names to fields, or of the object keys above). Fields that
    /// refer to objects hold a path of names: inside a template from its root ("." is the root
    /// itself), in a scene file from the scene's roots.
    ///
    /// Wakes are held while the tree is built, so its components wake once all their fields
    /// are set. Before they wake the tree is injected: by `inject` when given (a popup made for
    /// the innermost context), otherwise by the scene's template injector, when it has one.
    using Injector = std::function<void(GameObject&)>;
    GameObject& Instantiate(std::string_view name, Scene& scene, const Injector& inject = nullptr);
    GameObject& Instantiate(std::string_view name, GameObject& parent, const Injector& inject = nullptr);
    bool HasTemplate(std::string_view name) const;
    /// The template's file under the search path; a missing one fails at `at` when given.
    std::string TemplatePath(std::string_view name, const assets::DataNode* at = nullptr) const;
    /// A number that stands for one template file, whichever name reached it; for keys.
    int TemplateId(std::string_view name);

    /// Fills `scene` from `scenes/<scene name>.yaml`.
    void BuildScene(Scene& scene);
    /// Makes the world build every scene it loads from its file.
    void InstallSceneBuilder(World& world);

    /// The string tables and the selected locale.
    Localization& Strings();

    /// Loads every scene, template, configuration, sheet and string table along the search path,
    /// and returns how many files it checked; the first fault throws. Scenes and templates are
    /// built, never woken, in a scratch scene of `world`. A configuration registered with
    /// RAILHEAD_CONFIG is read as its type, any other file is parsed.
    std::size_t CheckAll(World& world);

private:
    struct Impl;
    std::shared_ptr<void> Cached(std::type_index type, std::string_view name) const;
    void Cache(std::type_index type, std::string name, std::shared_ptr<void> value);
    static std::string ConfigPath(std::string_view name);

    explicit Assets(std::vector<std::filesystem::path> folders, bool exact);
    std::unique_ptr<Impl> _impl;
};

/// A template named in data (`_toastPrefab: ui/Toast`); reading it checks that the template
/// exists. Copies of it are made through the catalogue that read it.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(Assets& assets, std::string name) : _assets(&assets), _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    explicit operator bool() const { return _assets && !_name.empty(); }
    /// Equal for every reference to the same template file.
    int Id() const;

    GameObject& Instantiate(Scene& scene) const;
    GameObject& Instantiate(GameObject& parent) const;

    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a._name == b._name; }

private:
    Assets& Catalogue() const;

    Assets* _assets = nullptr;
    std::string _name;
};

void ReadAsset(const assets::DataNode& node, TemplateRef& value, assets::ReadContext& context);
assets::DataNode WriteAsset(const TemplateRef& value);

namespace assets {

/// Configuration classes known by file name, so that checking every asset reads each
/// configuration as its own type. Use RAILHEAD_CONFIG in the class's source.
using ConfigCheck = void (*)(Assets& assets, std::string_view name);
/// A registered configuration loaded as its own type, for binding it by its run-time type.
struct AnyConfig {
    const std::type_info* type = nullptr;
    std::shared_ptr<void> value;
};
using ConfigLoad = AnyConfig (*)(Assets& assets, std::string_view name);
bool RegisterConfigType(std::string name, ConfigCheck check, ConfigLoad load);
/// Registers how to read any configuration file as `type` (a class registered with RAILHEAD_CONFIG).
bool RegisterConfigClass(const std::type_info& type, ConfigLoad load);
/// Loads `config/<name>.yaml` as `type`; throws `AssetError` when no class of that type is registered.
AnyConfig LoadConfigAs(Assets& assets, std::string_view name, const std::type_info& type);
ConfigCheck FindConfigType(std::string_view name);
/// Loads `config/<name>.yaml` as the type registered for that name; throws `AssetError` for a name
/// no class registered.
AnyConfig LoadRegisteredConfig(Assets& assets, std::string_view name);

template <typename T>
bool RegisterConfig(std::string_view name) {
    RegisterConfigClass(typeid(T), [](Assets& assets, std::string_view file) {
        return AnyConfig{&typeid(T), assets.Load<T>(file)};
    });
    return RegisterConfigType(
        std::string(name), [](Assets& assets, std::string_view file) { assets.Load<T>(file); },
        [](Assets& assets, std::string_view file) {
            return AnyConfig{&typeid(T), assets.Load<T>(file)};
        });
}

}  // namespace assets

/// The application's catalogue, for code that the container does not make (configuration loads
/// in installers, the string facade). The host sets it at start and clears it at the end.
namespace resources {

void Use(Assets* assets);
/// The catalogue in use; fails when there is none.
Assets& Current();
bool Available();

template <typename T>
std::shared_ptr<T> Load(std::string_view name) {
    return Current().Load<T>(name);
}

}  // namespace resources

}  // namespace engine

/// Declares that `config/<short class name>.yaml` holds a `Type`: `RAILHEAD_CONFIG(game::UpgradesConfig);`.
/// RAILHEAD_CONFIG_NAMED gives the file name when it differs.
#define RAILHEAD_CONFIG_NAMED(Type, name)                                                     \
    [[maybe_unused]] static const bool RAILHEAD_ASSETS_CONCAT(railheadConfig_, __COUNTER__) = \
        ::engine::assets::RegisterConfig<Type>(name)
#define RAILHEAD_CONFIG(Type) RAILHEAD_CONFIG_NAMED(Type, ::engine::assets::ShortName(#Type))
