/*
 * Drives one world through loading, restarting and unloading scenes and checks when each
 * dependency container injects, initializes, ticks and disposes. Services and listeners append to
 * one shared journal, which the fixture empties before every test and most tests compare whole, so
 * a missing, extra or misplaced call fails. The fixture builds a persistent project context at
 * once, but AddScene only stores a builder under a name. The world runs that builder when a scene
 * of that name is loaded, so AddScene has to come before LoadScene. The last test uses a bare
 * container, with no context around it.
 */
#include "engine/di/Context.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Container;
using engine::GameObject;
using engine::Scene;

std::vector<std::string> journal;

/// A service of one context: it records its calls under its context's name.
template <char Where>
class Service final : public engine::IInitializable, public engine::ITickable, public engine::IDisposable {
public:
    void Initialize() override { journal.push_back(std::string("init ") + Where); }
    void Tick() override { journal.push_back(std::string("tick ") + Where); }
    void Dispose() override { journal.push_back(std::string("dispose ") + Where); }
    // C++ cannot list a class's bases by itself, so this records them for code that walks them at
    // compile time; an interface left out here would not be found that way.
    BOOST_DESCRIBE_CLASS(Service, (engine::IInitializable, engine::ITickable, engine::IDisposable), (), (),
                         ())
};

class TestInstaller final : public engine::InstallerComponent {
public:
    explicit TestInstaller(std::function<void(Container&)> install) : _install(std::move(install)) {}
    void Install(Container& container) override { _install(container); }

private:
    std::function<void(Container&)> _install;
};

/// A scene component that asks for services of its own context and of the ones around it.
class Listener final : public engine::Component, public engine::Injectable<Listener> {
public:
    // The reference is a dependency that must exist, while the pointer may be null.
    // ProjectListener shows the null case: it is journalled as "constructed" without "with entry",
    // because the project lies outside the Entry scene's context.
    void Construct(Service<'P'>& project, Service<'E'>* entry, Container& container) {
        journal.push_back(Owner().Name() + " constructed" + (entry ? " with entry" : ""));
        static_cast<void>(project);
        // Tests compare this address to see which container did the injecting; it stays null when
        // Construct was never called.
        injectedInto = &container;
    }
    Container* injectedInto = nullptr;

protected:
    void Awake() override { journal.push_back(Owner().Name() + " awake"); }
    void Start() override { journal.push_back(Owner().Name() + " start"); }
};

struct ContextFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    std::map<std::string, std::function<void(Scene&)>> scenes;

    void SetUp() override {
        journal.clear();
        // The map is read at load time, so builders added after SetUp are found. A scene name
        // without a builder makes at() throw std::out_of_range.
        world.SetSceneBuilder([this](Scene& scene) { scenes.at(scene.Name())(scene); });
        // The hold ends as SetUp returns, when the installer and the listener are both in place.
        // That release wakes the project, so its "constructed" and "awake" entries stand in the
        // journal before a test body begins.
        auto hold = world.HoldWake();  // as a template would be made: built whole, then woken
        GameObject& root = world.PersistentScene().CreateObject("ProjectContext");
        auto& project = root.AddComponent<engine::ProjectContext>();
        project.AddInstaller(root.AddComponent<TestInstaller>(
            [](Container& c) { c.Bind<Service<'P'>>().InterfacesAndSelf().AsSingle(); }));
        root.AddChild("ProjectListener").AddComponent<Listener>();
    }

    /// A scene with a context whose parent is `parent`, one service of its own and a listener.
    template <char Where>
    void AddScene(const std::string& name, const std::string& parent) {
        // Both strings are captured by value because the builder runs long after AddScene's
        // arguments are gone, and runs again when the scene is reloaded.
        scenes[name] = [name, parent](Scene& scene) {
            GameObject& root = scene.CreateObject(name + "Context");
            auto& context = root.AddComponent<engine::SceneContext>();
            context.SetParentScene(parent);
            context.AddInstaller(root.AddComponent<TestInstaller>(
                [](Container& c) { c.Bind<Service<Where>>().InterfacesAndSelf().AsSingle(); }));
            GameObject& hidden = scene.CreateObject(name + "Listener");
            hidden.AddComponent<Listener>();
            // Being inactive, the listener gets neither Awake nor Start, which is why the expected
            // journals hold no "EntryListener awake".
            hidden.SetActive(false);  // inactive objects are injected too
        };
    }

    void Frame() { world.Frame(1.0 / 60); }

    Listener& ListenerIn(const std::string& scene) {
        // The true argument takes in inactive objects, without which the hidden listener would be
        // missed. The scene must be loaded and hold a listener, since neither the scene pointer
        // nor front() is checked.
        return *world.FindScene(scene)->FindAll<Listener>(true).front();
    }
};

TEST_F(ContextFixture, LoadedScenesGetContextsInsideTheSceneTheirFileNames) {
    AddScene<'E'>("Entry", "");
    AddScene<'M'>("Menu", "Entry");
    world.LoadScene("Entry", engine::LoadMode::Additive);
    world.LoadScene("Menu", engine::LoadMode::Additive);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "ProjectListener constructed", "ProjectListener awake",  // the project, at once
                           "EntryListener constructed with entry",  // scenes, before they wake
                           "MenuListener constructed with entry",   //
                           "init P", "init E", "init M",            // the frame: outer first
                           "ProjectListener start",                 //
                           "tick P", "tick E", "tick M"}));

    auto& menu = world.FindScene("Menu")->FindAll<engine::SceneContext>().front()->Container();
    // Addresses are compared because the parent's container could have supplied the same services;
    // the listener has to be injected from the innermost one.
    EXPECT_EQ(ListenerIn("Menu").injectedInto, &menu);
    // The Entry and project contexts enclose this one, yet a request for a Context must give
    // Menu's own.
    EXPECT_EQ(&menu.Resolve<engine::Context>(),
              world.FindScene("Menu")->FindAll<engine::SceneContext>().front());
    // Menu binds only its 'M' service, so this one can only come from the parent.
    EXPECT_NE(menu.TryResolve<Service<'E'>>(), nullptr);
    EXPECT_EQ(&menu.Resolve<engine::World>(), &world);
    EXPECT_EQ(world.FindScene("Entry")
                  ->FindAll<engine::SceneContext>()
                  .front()
                  ->Container()
                  .TryResolve<Service<'M'>>(),
              nullptr);  // a parent never sees its children's bindings
}

TEST_F(ContextFixture, ReloadingEntryEndsTheSceneContextsChildrenFirstAndKeepsTheProject) {
    AddScene<'E'>("Entry", "");
    AddScene<'G'>("Game", "Entry");
    world.LoadScene("Entry", engine::LoadMode::Additive);
    world.LoadScene("Game", engine::LoadMode::Additive);
    Frame();
    journal.clear();

    // Game goes first because its context is the child and may still use Entry's services while it
    // is disposed. The project outlives the restart: the journal shows "tick P" but no second
    // "init P".
    world.LoadScene("Entry", engine::LoadMode::Single);  // the restart
    Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"dispose G", "dispose E", "EntryListener constructed with entry",
                                        "init E", "tick P", "tick E"}));
    journal.clear();
    // With Entry gone, the project context still ticks in the same frame.
    world.UnloadScene(*world.FindScene("Entry"));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose E", "tick P"}));
}

TEST_F(ContextFixture, AContextWhoseParentSceneIsNotLoadedIsReportedAndLeftUnbuilt) {
    AddScene<'M'>("Menu", "Entry");
    // Taken beforehand and compared as a difference, so that errors logged earlier in the process
    // do not count.
    const auto errors = engine::log::ErrorCount();
    world.LoadScene("Menu", engine::LoadMode::Additive);
    Frame();
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1);
    EXPECT_FALSE(world.FindScene("Menu")->FindAll<engine::SceneContext>().front()->Built());
    EXPECT_EQ(ListenerIn("Menu").injectedInto, nullptr);
    // The failure stays within Menu: the project still initializes, starts and ticks, and no "init
    // M" or "tick M" appears.
    EXPECT_EQ(journal, (std::vector<std::string>{"ProjectListener constructed", "ProjectListener awake",
                                                 "init P", "ProjectListener start", "tick P"}));
}

TEST_F(ContextFixture, TemplateCopiesAreInjectedBeforeTheyWakeAndOnlyOnce) {
    AddScene<'E'>("Entry", "");
    world.LoadScene("Entry", engine::LoadMode::Additive);
    Frame();
    journal.clear();

    Scene& entry = *world.FindScene("Entry");
    GameObject* copy = nullptr;
    {
        // Entry is already running, so without the hold Body could wake as soon as it is added,
        // before the injector has reached it. Closing this block releases the hold and wakes the
        // copy.
        auto hold = world.HoldWake();  // what the asset layer does for a copy of a template
        copy = &entry.CreateObject("Popup(Clone)");
        copy->AddChild("Body").AddComponent<Listener>();
        // The injector is given the root of the copy and must reach the listener on its child.
        entry.TemplateInjector()(*copy);
    }
    auto& container = entry.FindAll<engine::SceneContext>().front()->Container();
    container.InjectGameObject(*copy);  // a second injection does nothing
    // A repeated injection would add a second "Body constructed with entry". There is no "Body
    // start" because no frame runs after the copy is made.
    EXPECT_EQ(journal, (std::vector<std::string>{"Body constructed with entry", "Body awake"}));
}

class IBlocker {
public:
    virtual ~IBlocker() = default;
};
/// A component bound as an instance; it lists its engine base, which is never an interface.
class Blocker final : public engine::Component, public IBlocker {
    BOOST_DESCRIBE_CLASS(Blocker, (engine::Component, IBlocker), (), (), ())
};

TEST_F(ContextFixture, AGivenComponentIsFoundUnderItsInterfacesAndAnErrorOnceItHasGone) {
    Container container;
    GameObject& object = world.CreateScene("Loose").CreateObject("Blocker");
    auto& blocker = object.AddComponent<Blocker>();
    // The object in the scene owns the component; the container only refers to it, so the
    // component can disappear while its binding remains.
    container.Bind<Blocker>().InterfacesAndSelf().FromInstance(blocker);
    container.Initialize();
    // IBlocker is the second base, so its address may differ from the component's own; the
    // comparison converts &blocker to IBlocker* first.
    EXPECT_EQ(&container.Resolve<IBlocker>(), &blocker);
    EXPECT_EQ(container.TryResolve<engine::Component>(), nullptr);
    object.Destroy();
    // Once the object is destroyed, asking for the single instance throws, whereas asking for all
    // of them just leaves it out. No frame is needed in between for either to take effect.
    EXPECT_THROW(container.Resolve<IBlocker>(), engine::ResolveError);
    EXPECT_TRUE(container.ResolveAll<IBlocker>().empty());
}

}  // namespace
