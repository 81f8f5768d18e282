/*
 * Finds asset files in an ordered list of folders, parses them once and builds game objects,
 * scenes and config values from them. An object tree goes through two stages: TreeReader turns
 * YAML into plain specs with includes and overrides already applied, then TreeBuilder creates the
 * objects and, once the whole tree exists, reads component fields so that references can point
 * anywhere in it. Parsed documents, sheets, listings and resolved template names stay in the
 * catalogue's Impl, so later calls do not look at the disk for them again. Wake is held during a
 * build, and a failed build destroys what it made. The end of the file holds the tables of config
 * loaders and the pointer to the catalogue in use.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/Registry.h"
#include "engine/assets/Sheet.h"
#include "engine/locale/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <typeindex>

namespace fs = std::filesystem;

namespace engine {

using assets::AssetError;
using assets::DataNode;

struct Assets::Impl {
    std::vector<fs::path> searchPath;
    // References returned by Document and Sheet point into these maps. A std::map never moves its
    // elements when it grows, so a template's document stays valid while the templates it includes
    // are loaded and added.
    std::map<std::string, DataNode, std::less<>> documents;
    std::map<std::string, assets::CsvTable, std::less<>> sheets;
    // The class is part of the key, so one config file read as two classes has two separate
    // entries.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> configs;
    mutable std::map<std::string, std::vector<std::string>, std::less<>> listings;
    // Template names as found, to their files: a map's growth instantiates dozens of them, and each
    // look in the folders is a call to the file system.
    mutable std::map<std::string, std::string, std::less<>> templatePaths;
    // Keyed by resolved file path, not by the name asked for, so that every spelling of a
    // template's name shares one id.
    std::map<std::string, int, std::less<>> templateIds;
    std::unique_ptr<Localization> strings;
};

namespace {

/// Names come from data files; none may reach outside the asset folders.
void CheckName(std::string_view relative) {
    // Each part of the path is checked as written, so "a/../b" is refused even though it would end
    // up inside. Absolute paths must go too, because joining a folder with an absolute path drops
    // the folder. An empty name is refused as well.
    fs::path path(relative);
    bool escapes = path.is_absolute() || relative.empty();
    for (const auto& part : path)
        if (part == "..") escapes = true;
    if (escapes)
        throw AssetError(std::string(relative), 0, "",
                         "an asset name must be a path inside the assets folder");
}

}  // namespace

Assets::Assets(std::vector<fs::path> front) : Assets(std::move(front), false) {}

// Folders are searched in the order given and the first match wins, so files in the caller's
// folders override those in the source assets, which come last. With `exact` the source assets are
// left out. The search path is filled before Localization is handed this catalogue.
Assets::Assets(std::vector<fs::path> folders, bool exact) : _impl(std::make_unique<Impl>()) {
    _impl->searchPath = std::move(folders);
    if (!exact) _impl->searchPath.emplace_back(RAILHEAD_SOURCE_ASSETS);
    _impl->strings = std::make_unique<Localization>(*this);
}

std::unique_ptr<Assets> Assets::FromFolders(std::vector<fs::path> folders) {
    return std::unique_ptr<Assets>(new Assets(std::move(folders), true));
}

// Defined here because destroying the unique_ptr needs the complete Impl, which only this source
// file has.
Assets::~Assets() = default;

const std::vector<fs::path>& Assets::SearchPath() const { return _impl->searchPath; }

// Returns the file from the first folder that has it, or nullopt. A malformed name throws
// AssetError instead of counting as absent, and this also holds for HasConfig and HasSheet, which
// ask through here.
std::optional<fs::path> Assets::Find(std::string_view relative) const {
    CheckName(relative);
    for (const auto& folder : _impl->searchPath) {
        fs::path candidate = folder / fs::path(relative);
        std::error_code error;
        // The error_code form makes a path that cannot be examined count as absent, so the search
        // goes on to the next folder instead of throwing.
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

// Names come back sorted, relative to `folder` and without their extension:
// "templates/units/Miner.yaml" is listed as "units/Miner". The set merges a file that exists in
// several search folders into one name. The result is kept from the first call, so files added
// later do not appear.
std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) const {
    std::string key = fmt::format("{}|{}", folder, extension);
    if (auto cached = _impl->listings.find(key); cached != _impl->listings.end()) return cached->second;
    std::set<std::string> names;
    for (const auto& root : _impl->searchPath) {
        fs::path base = root / fs::path(folder);
        std::error_code error;
        if (!fs::is_directory(base, error)) continue;
        for (auto it = fs::recursive_directory_iterator(base, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file(error) || it->path().extension() != extension) continue;
            fs::path relative = fs::relative(it->path(), base, error);
            relative.replace_extension();
            // generic_string gives forward slashes on every platform. TemplatePath and CheckAll
            // search these names for '/' and depend on it.
            names.insert(relative.generic_string());
        }
    }
    std::vector<std::string> list(names.begin(), names.end());
    _impl->listings.emplace(std::move(key), list);
    return list;
}

const DataNode& Assets::Document(std::string_view relative) {
    if (auto found = _impl->documents.find(relative); found != _impl->documents.end()) return found->second;
    auto path = Find(relative);
    if (!path) throw AssetError(std::string(relative), 0, "", "no such file in the asset folders");
    // Parsing comes before the insertion, so a file that fails to parse leaves no entry behind and
    // the next call tries it again.
    DataNode document = assets::ParseYamlFile(path->string());
    return _impl->documents.emplace(std::string(relative), std::move(document)).first->second;
}

// Ids start at 1 and follow the order in which templates are first asked for, so they may differ
// between runs and should not be saved. For a known path emplace inserts nothing and the earlier
// id is returned.
int Assets::TemplateId(std::string_view name) {
    std::string path = TemplatePath(name);
    auto [at, added] =
        _impl->templateIds.emplace(std::move(path), static_cast<int>(_impl->templateIds.size()) + 1);
    return at->second;
}

std::string Assets::ConfigPath(std::string_view name) { return fmt::format("config/{}.yaml", name); }

bool Assets::HasConfig(std::string_view name) const { return Find(ConfigPath(name)).has_value(); }

std::shared_ptr<void> Assets::Cached(std::type_index type, std::string_view name) const {
    auto found = _impl->configs.find({type, std::string(name)});
    return found == _impl->configs.end() ? nullptr : found->second;
}

void Assets::Cache(std::type_index type, std::string name, std::shared_ptr<void> value) {
    _impl->configs[{type, std::move(name)}] = std::move(value);
}

const assets::CsvTable& Assets::Sheet(std::string_view name) {
    if (auto found = _impl->sheets.find(name); found != _impl->sheets.end()) return found->second;
    std::string relative = fmt::format("sheets/{}.csv", name);
    auto path = Find(relative);
    if (!path) throw AssetError(relative, 0, "", "no such file in the asset folders");
    auto table = assets::ParseCsvFile(path->string());
    return _impl->sheets.emplace(std::string(name), std::move(table)).first->second;
}

bool Assets::HasSheet(std::string_view name) const {
    return Find(fmt::format("sheets/{}.csv", name)).has_value();
}

bool Assets::HasTemplate(std::string_view name) const {
    try {
        TemplatePath(name);
        return true;
    } catch (const AssetError&) {
        return false;
    }
}

// Resolves a template name to its path below the asset folders. An exact path is tried first; a
// name without a slash may then match a file in a subfolder, so "Miner" finds
// "templates/units/Miner.yaml" if no other listed template has that file name. Two such matches
// are an error, not a choice. `at` is the node that named the template; when given, errors carry
// its file and line.
std::string Assets::TemplatePath(std::string_view name, const DataNode* at) const {
    auto fail = [&](std::string message) -> AssetError {
        if (at) return AssetError(at->FileName(), at->line, "include", std::move(message));
        return AssetError(fmt::format("templates/{}.yaml", name), 0, "", std::move(message));
    };
    std::string relative = fmt::format("templates/{}.yaml", name);
    if (at) {
        try {
            // Find would refuse the same names, but its error would not know the including file.
            // Checking here first lets the message point at the line that wrote the name.
            CheckName(relative);
        } catch (const AssetError& error) {
            throw fail(error.Message());
        }
    }
    if (auto found = _impl->templatePaths.find(name); found != _impl->templatePaths.end())
        return found->second;
    // Only successful lookups are remembered, so a missing name goes through the search again each
    // time.
    auto remember = [&](std::string path) {
        return _impl->templatePaths.emplace(name, std::move(path)).first->second;
    };
    if (Find(relative)) return remember(relative);
    std::vector<std::string> matches;
    if (name.find('/') == std::string_view::npos)
        for (const auto& known : List("templates", ".yaml"))
            if (fs::path(known).filename() == name) matches.push_back(known);
    if (matches.size() == 1) return remember(fmt::format("templates/{}.yaml", matches.front()));
    if (matches.empty()) throw fail(fmt::format("no template '{}'", name));
    throw fail(fmt::format("template name '{}' is ambiguous: {}", name, fmt::join(matches, ", ")));
}

Localization& Assets::Strings() { return *_impl->strings; }

// Object trees. A file is read into a tree of specs first: includes are expanded, components of
// the same class merged field by field, and `set:` overrides applied by child path. Every field
// value is stamped with the template instance it was written in, so that a reference resolves
// from the root of the file that wrote it. The tree is then built in one go, and the fields are
// read once every object exists.

namespace {

struct ComponentSpec {
    std::string type;
    // Set when the component is added to the spec, where an unknown class is refused, so the
    // builder can use it without a null check.
    const assets::ComponentType* kind = nullptr;
    DataNode fields = DataNode::Map();
};

struct ObjectSpec {
    std::string name;
    DataNode properties = DataNode::Map();  // active, layer, tag, position, rotation, scale
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    // Can hold several ids. If template A (scope 1) has a root that includes B (scope 2), this
    // object is the root of both and carries 2 and 1, so references written in either file start
    // from it.
    std::vector<int> scopes;  // the template instances whose root this object is
};

constexpr std::string_view ObjectProperties[] = {"active", "layer", "tag", "position", "rotation", "scale"};

bool IsObjectProperty(std::string_view key) {
    return std::find(std::begin(ObjectProperties), std::end(ObjectProperties), key) !=
           std::end(ObjectProperties);
}

// Nested items are stamped too, because a reference may sit deep inside a list or map. Origin 0
// marks values written in a scene file; template instances count from 1.
void Stamp(DataNode& node, int origin) {
    node.origin = origin;
    for (auto& item : node.items) Stamp(item, origin);
}

// Works on a copy because the source node belongs to the cached document, which every later
// instance of the template reads again.
DataNode Stamped(const DataNode& node, int origin) {
    DataNode copy = node;
    Stamp(copy, origin);
    return copy;
}

class TreeReader {
public:
    explicit TreeReader(Assets& assets) : _assets(assets) {
        // This first context serves scene files; each template adds its own on top while it is
        // read.
        _contexts.push_back(std::make_unique<assets::ReadContext>(&assets));
    }

    // Reads one instance of a template into a spec. Each call takes a new scope, so two includes
    // of the same file keep their references apart. The root's name defaults to the file's name
    // without folder or extension, unless the file names it or its root is itself an include.
    ObjectSpec ReadTemplate(std::string_view name, const DataNode* at) {
        std::string path = _assets.TemplatePath(name, at);
        // Compares resolved paths, so a cycle is found even when the files use different names for
        // the same template. Only templates still being read are listed, so including one twice
        // side by side is allowed.
        if (std::find(_including.begin(), _including.end(), path) != _including.end())
            throw AssetError(at ? at->FileName() : path, at ? at->line : 0, "include",
                             fmt::format("'{}' includes itself", name));
        const DataNode& document = _assets.Document(path);
        // Fields of the included file are named from its own root.
        _including.push_back(path);
        _contexts.push_back(std::make_unique<assets::ReadContext>(&_assets));
        const int scope = _nextScope++;
        ObjectSpec spec = ReadObject(document, scope, fs::path(path).stem().string());
        spec.scopes.push_back(scope);
        _contexts.pop_back();
        _including.pop_back();
        return spec;
    }

    ObjectSpec ReadObject(const DataNode& node, int scope, std::string defaultName = "GameObject") {
        if (!node.IsMap())
            Context().Fail(node, "expected an object: a map of name, components, children, include or set");
        ObjectSpec spec;
        // The include is read before the other keys wherever it stands in the map, because it
        // replaces the whole spec. The keys of this node are then laid over the included object.
        if (const DataNode* include = node.Find("include")) {
            auto field = Context().Field("include");
            spec = ReadTemplate(assets::ReadScalarText(*include, Context(), "a template name"), include);
        } else {
            spec.name = std::move(defaultName);
        }
        for (std::size_t i = 0; i < node.Size(); ++i) {
            const std::string& key = node.keys[i];
            const DataNode& value = node.items[i];
            auto field = Context().Field(key);
            if (key == "include" || key == "set") continue;
            if (key == "name") {
                spec.name = assets::ReadString(value, Context());
            } else if (IsObjectProperty(key)) {
                spec.properties.Set(key, Stamped(value, scope), node.keyLines[i]);
            } else if (key == "components") {
                ApplyComponents(spec, value, scope);
            } else if (key == "children") {
                AddChildren(spec, value, scope);
            } else {
                Context().FailAt(
                    node, node.keyLines[i],
                    fmt::format("unknown key '{}' of an object (name, include, set, active, layer, tag, "
                                "position, rotation, scale, components, children)",
                                key));
            }
        }
        // Left until last so that its paths can reach children from the include as well as those
        // listed under `children` in this same node.
        if (const DataNode* set = node.Find("set")) {
            auto field = Context().Field("set");
            ApplySet(spec, *set, scope);
        }
        return spec;
    }

    assets::ReadContext& Context() { return *_contexts.back(); }

private:
    void AddChildren(ObjectSpec& spec, const DataNode& list, int scope) {
        if (list.IsNull()) return;
        if (!list.IsSequence()) Context().Fail(list, "expected a list of objects");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            auto index = Context().Index(i);
            spec.children.push_back(ReadObject(list.items[i], scope));
        }
    }

    void ApplyComponents(ObjectSpec& spec, const DataNode& map, int scope) {
        if (map.IsNull()) return;
        if (!map.IsMap()) Context().Fail(map, "expected a map from component names to their fields");
        for (std::size_t i = 0; i < map.Size(); ++i) ApplyComponent(spec, map, i, scope);
    }

    void ApplyComponent(ObjectSpec& spec, const DataNode& map, std::size_t i, int scope) {
        const std::string& type = map.keys[i];
        const DataNode& fields = map.items[i];
        auto field = Context().Field(type);
        if (!fields.IsNull() && !fields.IsMap())
            Context().Fail(fields, fmt::format("expected the fields of {}", type));
        // A component is identified by its class name, so an object's spec holds at most one of
        // each class. Naming it again, after an include or in `set`, changes the listed fields and
        // keeps the rest. A null value still adds the component, with no fields given.
        auto existing = std::find_if(spec.components.begin(), spec.components.end(),
                                     [&](const ComponentSpec& component) { return component.type == type; });
        if (existing == spec.components.end()) {
            const assets::ComponentType* kind = assets::FindComponentType(type);
            if (!kind) Context().FailAt(map, map.keyLines[i], fmt::format("unknown component '{}'", type));
            spec.components.push_back(ComponentSpec{type, kind, DataNode::Map(fields.file, fields.line)});
            // push_back may have moved the vector's storage, so the iterator has to be taken
            // again.
            existing = std::prev(spec.components.end());
        }
        for (std::size_t f = 0; f < fields.Size(); ++f)
            existing->fields.Set(fields.keys[f], Stamped(fields.items[f], scope), fields.keyLines[f]);
    }

    // Entries are applied in file order, and each path is looked up in the tree as it then stands:
    // after an entry renames a child, later entries must use the new name. Values get the scope of
    // the file that holds the `set`, so a reference in an override resolves from that file's root
    // and not from the included template's.
    void ApplySet(ObjectSpec& spec, const DataNode& overrides, int scope) {
        if (!overrides.IsMap()) Context().Fail(overrides, "expected a map from child paths to overrides");
        for (std::size_t i = 0; i < overrides.Size(); ++i) {
            const std::string& path = overrides.keys[i];
            const DataNode& entry = overrides.items[i];
            auto field = Context().Field(path);
            ObjectSpec* target = FindChild(spec, path);
            if (!target)
                Context().FailAt(overrides, overrides.keyLines[i], fmt::format("no child '{}' to set", path));
            if (!entry.IsMap()) Context().Fail(entry, "expected a map of components or object keys");
            for (std::size_t k = 0; k < entry.Size(); ++k) {
                const std::string& key = entry.keys[k];
                auto keyField = Context().Field(key);
                if (key == "name") {
                    target->name = assets::ReadString(entry.items[k], Context());
                } else if (IsObjectProperty(key)) {
                    target->properties.Set(key, Stamped(entry.items[k], scope), entry.keyLines[k]);
                } else if (key == "components") {
                    ApplyComponents(*target, entry.items[k], scope);
                } else if (key == "children") {
                    AddChildren(*target, entry.items[k], scope);
                } else {
                    // Any other key is taken as a component name, so an override can list
                    // components directly without a `components` map. A misspelt object key is
                    // therefore reported as an unknown component.
                    ApplyComponent(*target, entry, k, scope);
                }
            }
        }
    }

    // Walks down one name at a time: "Body/Arm" looks for "Body" among the children, then for
    // "Arm" among those of Body. "." and an empty path give the object itself, and the first of
    // several children with the same name wins. The pointer leads into a children vector, so it
    // holds only until that vector grows.
    static ObjectSpec* FindChild(ObjectSpec& spec, std::string_view path) {
        ObjectSpec* at = &spec;
        if (path == ".") return at;
        while (at && !path.empty()) {
            auto slash = path.find('/');
            std::string_view name = path.substr(0, slash);
            auto found = std::find_if(at->children.begin(), at->children.end(),
                                      [&](const ObjectSpec& child) { return child.name == name; });
            at = found == at->children.end() ? nullptr : &*found;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return at;
    }

    Assets& _assets;
    // Held by pointer so that a context keeps its address when the vector grows; BuildSceneFile
    // keeps a reference to the first one while nested templates push more.
    std::vector<std::unique_ptr<assets::ReadContext>> _contexts;
    std::vector<std::string> _including;
    int _nextScope = 1;
};

/// Makes the objects of a spec tree, then reads their fields with references resolved.
class TreeBuilder final : public assets::ReadContext {
public:
    TreeBuilder(Assets& assets, Scene& scene) : ReadContext(&assets), _scene(scene) {}

    // Creates the object, its components and then its children, but leaves component fields
    // unread. The pending list keeps pointers into the spec tree, so the specs must stay alive and
    // unmoved until ReadFields has run.
    GameObject& Create(const ObjectSpec& spec, GameObject* parent) {
        GameObject& object = parent ? parent->AddChild(spec.name) : _scene.CreateObject(spec.name);
        // Recorded before anything that can throw, so that DestroyCreated also reaches an object
        // whose properties or components failed.
        _created.push_back(&object);
        for (int scope : spec.scopes) _roots[scope] = &object;
        ApplyProperties(object, spec.properties);
        for (const auto& component : spec.components) {
            Component& made = object.AddComponent(component.kind->create());
            _pending.push_back({&made, &component});
        }
        for (const auto& child : spec.children) Create(child, &object);
        return object;
    }

    // Must run after the whole tree is created: a field may refer to an object that comes later in
    // the file, and ResolveObject can only find objects that already exist.
    void ReadFields() {
        for (auto [component, spec] : _pending) {
            auto field = Field(spec->type);
            spec->kind->read(spec->fields, *component, *this);
        }
        _pending.clear();
    }

    /// Undoes a build that failed half-way.
    void DestroyCreated() {
        for (GameObject* object : _created)
            if (object->Alive()) object->Destroy();
    }

    // The origin stamped on the value decides where the path starts. In a template it is the root
    // of the instance that wrote it, so two copies of one template each find their own parts. In a
    // scene file "Yard/Gate" first finds the scene root "Yard" and then "Gate" below it.
    GameObject& ResolveObject(const DataNode& path) override {
        std::string_view text = assets::ReadScalarText(path, *this, "a path of object names");
        GameObject* found = nullptr;
        if (path.origin == 0) {
            auto slash = text.find('/');
            found = _scene.FindRoot(text.substr(0, slash));
            if (found && slash != std::string_view::npos) found = found->FindByPath(text.substr(slash + 1));
        } else if (auto root = _roots.find(path.origin); root != _roots.end()) {
            found = text == "." ? root->second : root->second->FindByPath(text);
        }
        // A scene file has no single root, so "." means nothing there. An empty path is refused in
        // both cases, whatever the lookup gave.
        if (!found || text.empty() || (text == "." && path.origin == 0))
            Fail(path, fmt::format("no object at '{}'", text));
        return *found;
    }

private:
    void ApplyProperties(GameObject& object, const DataNode& properties) {
        for (std::size_t i = 0; i < properties.Size(); ++i) {
            const std::string& key = properties.keys[i];
            const DataNode& value = properties.items[i];
            auto field = Field(key);
            if (key == "active") {
                object.SetActive(assets::ReadBool(value, *this));
            } else if (key == "layer") {
                object.SetLayer(static_cast<int>(assets::ReadSigned(value, *this, 0, 31)));
            } else if (key == "tag") {
                object.SetTag(assets::ReadString(value, *this));
            } else {
                glm::vec3 vector{0};
                assets::Read(value, vector, *this);
                if (key == "position") object.Transform().SetLocalPosition(vector);
                if (key == "rotation") object.Transform().SetLocalEulerAngles(vector);
                if (key == "scale") object.Transform().SetLocalScale(vector);
            }
        }
    }

    Scene& _scene;
    std::map<int, GameObject*> _roots;
    std::vector<std::pair<Component*, const ComponentSpec*>> _pending;
    std::vector<GameObject*> _created;
};

GameObject& Build(Assets& assets, std::string_view name, Scene& scene, GameObject* parent,
                  const Assets::Injector& inject) {
    // Declared first so that it is released last: objects are filled in and injected, or destroyed
    // after a failure, before the hold ends.
    auto hold = scene.World().HoldWake();
    TreeReader reader(assets);
    ObjectSpec spec = reader.ReadTemplate(name, nullptr);
    // Changes only the spec of this build, not the cached document. References inside the template
    // start from the root object itself, so the new name does not affect them.
    spec.name += "(Clone)";
    TreeBuilder builder(assets, scene);
    try {
        GameObject& root = builder.Create(spec, parent);
        builder.ReadFields();
        // An injector passed by the caller replaces the scene's own; they are not both run. It
        // sees a root whose fields are already read, and if it throws, the new objects are
        // destroyed like after any other failure.
        if (inject)
            inject(root);
        else if (const auto& injector = scene.TemplateInjector())
            injector(root);
        return root;
    } catch (...) {
        builder.DestroyCreated();
        throw;
    }
}

void BuildSceneFile(Assets& assets, Scene& scene, std::string_view name) {
    const DataNode& document = assets.Document(fmt::format("scenes/{}.yaml", name));
    TreeReader reader(assets);
    auto& context = reader.Context();
    if (!document.IsMap()) context.Fail(document, "expected a scene: a map with a list of objects");
    for (std::size_t i = 0; i < document.Size(); ++i)
        if (document.keys[i] != "objects")
            context.FailAt(document, document.keyLines[i],
                           fmt::format("unknown key '{}' of a scene (objects)", document.keys[i]));
    // All objects are read into specs before the first one is created, so an error in the file's
    // structure leaves the scene untouched. It also means this vector no longer grows once the
    // builder holds pointers into it.
    std::vector<ObjectSpec> roots;
    if (const DataNode* objects = document.Find("objects")) {
        auto field = context.Field("objects");
        if (!objects->IsSequence() && !objects->IsNull())
            context.Fail(*objects, "expected a list of objects");
        for (std::size_t i = 0; i < objects->Size(); ++i) {
            auto index = context.Index(i);
            // Scope 0 marks values as written in the scene file, so their references are looked up
            // from the scene's roots.
            roots.push_back(reader.ReadObject(objects->items[i], 0));
        }
    }
    auto hold = scene.World().HoldWake();
    TreeBuilder builder(assets, scene);
    try {
        for (const auto& root : roots) builder.Create(root, nullptr);
        builder.ReadFields();
    } catch (...) {
        builder.DestroyCreated();
        throw;
    }
}

}  // namespace

GameObject& Assets::Instantiate(std::string_view name, Scene& scene, const Injector& inject) {
    return Build(*this, name, scene, nullptr, inject);
}

GameObject& Assets::Instantiate(std::string_view name, GameObject& parent, const Injector& inject) {
    return Build(*this, name, parent.Scene(), &parent, inject);
}

void Assets::BuildScene(Scene& scene) { BuildSceneFile(*this, scene, scene.Name()); }

void Assets::InstallSceneBuilder(World& world) {
    // The lambda keeps a pointer to this catalogue, so the catalogue must outlive the world's use
    // of the builder.
    world.SetSceneBuilder([this](Scene& scene) { BuildScene(scene); });
}

// Loads every scene, template, config, sheet and top-level YAML file as the game would and returns
// how many were checked. The first faulty asset throws, which ends the check.
std::size_t Assets::CheckAll(World& world) {
    constexpr std::string_view ScratchName = "(asset check)";
    Scene* scratch = world.FindScene(ScratchName);
    if (!scratch) scratch = &world.CreateScene(std::string(ScratchName));
    auto hold = world.HoldWake();  // nothing built here ever wakes
    auto clear = [&] {
        for (GameObject* root : scratch->Roots()) root->Destroy();
    };
    std::size_t checked = 0;
    for (const auto& name : List("scenes", ".yaml")) {
        BuildSceneFile(*this, *scratch, name);
        clear();
        ++checked;
    }
    for (const auto& name : List("templates", ".yaml")) {
        Instantiate(name, *scratch);
        clear();
        ++checked;
    }
    for (const auto& name : List("config", ".yaml")) {
        // A config with a registered class is read through that class, which can catch wrong
        // fields; without one, only the YAML itself is checked.
        if (auto check = assets::FindConfigType(name)) {
            check(*this, name);
        } else {
            Document(ConfigPath(name));
        }
        ++checked;
    }
    for (const auto& name : List("sheets", ".csv")) {
        Sheet(name);
        ++checked;
    }
    checked += Strings().CheckAll();
    // An empty folder lists the search folders themselves with everything below them, so names
    // with a slash are skipped here; only files directly in an asset folder remain.
    for (const auto& name : List("", ".yaml")) {
        if (name.find('/') == std::string::npos) {
            Document(name + ".yaml");
            ++checked;
        }
    }
    return checked;
}

// Id and both Instantiate forms go through here, so using an empty reference throws logic_error: a
// mistake in the calling code, not in an asset file.
Assets& TemplateRef::Catalogue() const {
    if (!*this) throw std::logic_error("an empty template reference was used");
    return *_assets;
}

int TemplateRef::Id() const { return Catalogue().TemplateId(_name); }

GameObject& TemplateRef::Instantiate(Scene& scene) const { return Catalogue().Instantiate(_name, scene); }

GameObject& TemplateRef::Instantiate(GameObject& parent) const {
    return Catalogue().Instantiate(_name, parent);
}

void ReadAsset(const DataNode& node, TemplateRef& value, assets::ReadContext& context) {
    if (node.IsNull()) {
        value = TemplateRef();
        return;
    }
    std::string name(assets::ReadScalarText(node, context, "a template name"));
    Assets* assets = context.Catalogue();
    if (!assets) context.Fail(node, "a template can only be named in an asset file");
    try {
        // Called only for its error: a wrong name is reported at the line that wrote it when the
        // file is read, not when the template is first used. The reference keeps the name as
        // written.
        assets->TemplatePath(name);
    } catch (const AssetError& error) {
        context.Fail(node, error.Message());
    }
    value = TemplateRef(*assets, std::move(name));
}

DataNode WriteAsset(const TemplateRef& value) { return value ? DataNode::Scalar(value.Name()) : DataNode{}; }

namespace assets {

namespace {
std::map<std::string, ConfigCheck, std::less<>>& ConfigTypes() {
    // Built on first use, so a registration that runs while another source file's static objects
    // are being initialised finds the table ready.
    static std::map<std::string, ConfigCheck, std::less<>> types;
    return types;
}
std::map<std::string, ConfigLoad, std::less<>>& ConfigLoads() {
    static std::map<std::string, ConfigLoad, std::less<>> loads;
    return loads;
}
std::map<std::type_index, ConfigLoad>& ConfigClasses() {
    static std::map<std::type_index, ConfigLoad> classes;
    return classes;
}
}  // namespace

bool RegisterConfigType(std::string name, ConfigCheck check, ConfigLoad load) {
    // The name is copied here because the next line moves it. Registering a name again replaces
    // both its loader and its check.
    ConfigLoads()[name] = load;
    ConfigTypes()[std::move(name)] = check;
    return true;
}

bool RegisterConfigClass(const std::type_info& type, ConfigLoad load) {
    ConfigClasses()[std::type_index(type)] = load;
    return true;
}

// Chooses the loader by the requested class, whatever the file is called, while
// LoadRegisteredConfig chooses it by the file's name. The match is on the exact type; a base class
// does not find its derived ones.
AnyConfig LoadConfigAs(Assets& assets, std::string_view name, const std::type_info& type) {
    auto found = ConfigClasses().find(std::type_index(type));
    if (found == ConfigClasses().end())
        throw AssetError(fmt::format("config/{}.yaml", name), 0, "",
                         fmt::format("no configuration class {} is registered", type.name()));
    return found->second(assets, name);
}

AnyConfig LoadRegisteredConfig(Assets& assets, std::string_view name) {
    auto found = ConfigLoads().find(name);
    if (found == ConfigLoads().end())
        throw AssetError(fmt::format("config/{}.yaml", name), 0, "",
                         "no configuration class is registered for this file");
    return found->second(assets, name);
}

// Returns null for a name without a registered class, which CheckAll takes as a sign to parse the
// file only.
ConfigCheck FindConfigType(std::string_view name) {
    auto found = ConfigTypes().find(name);
    return found == ConfigTypes().end() ? nullptr : found->second;
}

}  // namespace assets

namespace resources {

namespace {
// Not owned: whoever calls Use must keep the catalogue alive until it is replaced or cleared with
// null.
Assets* current = nullptr;
}

void Use(Assets* assets) { current = assets; }

Assets& Current() {
    if (!current) throw std::logic_error("no asset catalogue is in use");
    return *current;
}

bool Available() { return current != nullptr; }

}  // namespace resources

}  // namespace engine
