/*
 * Checks the scene hierarchy, the component lifecycle, scene loading, the clock and lifetimes.
 * Most tests attach recorders that write each lifecycle step as a "tag.Step" line into a shared
 * journal, run frames by hand, and compare the lines. Hooks on a recorder let a test change the
 * scene from inside a start or an update, which is where the ordering rules matter. Time comes
 * from the seconds passed to each frame, so a frame here is a step the test controls.
 */
#include "engine/base/Log.h"
#include "engine/scene/FoundComponents.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::World;

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
};

// Writes a line for each lifecycle step it receives, then runs the hook, if one is set, for Start
// and Update. As the line is written first, a step is on record even when its hook destroys the
// object or throws.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    // Called with the recorder itself, so a hook can reach its owner without capturing it. An
    // empty hook is skipped.
    std::function<void(Recorder&)> onStart, onUpdate;

protected:
    void Awake() override { _journal.Add(_tag + ".Awake"); }
    void OnEnable() override { _journal.Add(_tag + ".OnEnable"); }
    void Start() override {
        _journal.Add(_tag + ".Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        _journal.Add(_tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { _journal.Add(_tag + ".OnDisable"); }
    void OnDestroy() override { _journal.Add(_tag + ".OnDestroy"); }

private:
    // Held by reference, so the journal must live longer than the recorder: OnDestroy still writes
    // to it.
    Journal& _journal;
    std::string _tag;
};

struct SceneFixture : testing::Test {
    Journal journal;  // outlives the world, whose end destroys the recorders
    World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    // Initialised through the world, so it has to be declared after it.
    engine::Scene& scene = world.CreateScene("Test");
};

TEST_F(SceneFixture, CallsLifecycleStepsInOrder) {
    GameObject& object = scene.CreateObject("A");
    object.AddComponent<Recorder>(journal, "a");
    world.Frame(1.0 / 60);
    // Switching off and on gives OnDisable and OnEnable at once, without a frame. Awake and Start
    // are not repeated, and no second Update is expected because no further frame runs.
    object.SetActive(false);
    object.SetActive(true);
    // Destroying an active object disables its component first, so OnDisable comes before
    // OnDestroy, again without waiting for a frame.
    object.Destroy();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable",
                                        "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneFixture, InactiveObjectsWakeWhenFirstActivated) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.SetActive(false);
    // The child is active in itself but sits under an inactive parent, so even Awake is held back
    // until the parent is switched on.
    parent.AddChild("Child").AddComponent<Recorder>(journal, "child");
    world.Frame(1.0 / 60);
    EXPECT_TRUE(journal.lines.empty());
    parent.SetActive(true);
    world.Frame(1.0 / 60);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start", "child.Update"}));
}

// Only updates, in the order they came.
struct Updates {
    Journal& journal;
    std::vector<std::string> operator()(const std::function<void()>& frame) const {
        // Clears lines left by setup or by earlier frames, so the result covers this one frame.
        // The journal is a reference, which is why a const call may change it.
        journal.lines.clear();
        frame();
        std::vector<std::string> updates;
        // The tag is the text before the first dot, so "a.Update" gives "a"; a tag used here must
        // not contain a dot itself.
        for (const auto& line : journal.lines)
            if (line.ends_with(".Update")) updates.push_back(line.substr(0, line.find('.')));
        return updates;
    }
};

TEST_F(SceneFixture, ChangesDuringTheUpdatesTakeEffectInOrder) {
    auto make = [&](const std::string& tag) -> Recorder& {
        return scene.CreateObject(tag).AddComponent<Recorder>(journal, tag);
    };
    // Creation order sets the update order. The tags are deliberately not alphabetical, so sorting
    // by name would fail the first check.
    Recorder& z = make("z");
    Recorder& a = make("a");
    Recorder& b = make("b");
    Recorder& c = make("c");
    Recorder& d = make("d");
    const Updates updates{journal};
    auto frame = [&] { world.Frame(1.0 / 60); };
    EXPECT_EQ(updates(frame), (std::vector<std::string>{"z", "a", "b", "c", "d"}));

    z.SetEnabled(false);
    d.Owner().SetActive(false);
    EXPECT_EQ(updates(frame), (std::vector<std::string>{"a", "b", "c"}));

    // Later in the order: an enabled one is updated in the same frame, a disabled or destroyed
    // one is not; earlier: it waits for the next frame. Off and on again counts once.
    bool once = true;
    a.onUpdate = [&](Recorder&) {
        // The hook runs in each later frame too; the exchange lets the changes below happen in the
        // first of them only.
        if (!std::exchange(once, false)) return;
        z.SetEnabled(true);
        b.SetEnabled(false);
        b.SetEnabled(true);
        c.Owner().Destroy();
        d.Owner().SetActive(true);
    };
    // While a updates, z has already had its turn and must wait, b was switched off and on and
    // still runs once, c is gone, and d joins in time because its turn is yet to come.
    EXPECT_EQ(updates(frame), (std::vector<std::string>{"a", "b", "d"}));
    // z returns to the front rather than the end: being disabled does not cost a component its
    // place.
    EXPECT_EQ(updates(frame), (std::vector<std::string>{"z", "a", "b", "d"}));

    b.SetEnabled(false);
    EXPECT_EQ(updates(frame), (std::vector<std::string>{"z", "a", "d"}));
    b.SetEnabled(true);  // back in its place, after a frame away
    EXPECT_EQ(updates(frame), (std::vector<std::string>{"z", "a", "b", "d"}));
}

TEST_F(SceneFixture, StartsRunOnceEnabledAndThoseMadeDuringStartsWaitAFrame) {
    auto make = [&](const std::string& tag, bool active) -> Recorder& {
        GameObject& object = scene.CreateObject(tag);
        object.SetActive(active);
        return object.AddComponent<Recorder>(journal, tag);
    };
    // Created inactive and ahead of the starter, so when the starter activates it in its own
    // Start, its turn in that frame has passed. The one named late sits behind the starter and
    // still gets its turn.
    Recorder& early = make("early", false);
    Recorder& starter = make("starter", true);
    Recorder& late = make("late", false);
    // Like the updates: one enabled later in the order starts in the same frame, one earlier in
    // the next, and one made now in the next.
    starter.onStart = [&](Recorder&) {
        early.Owner().SetActive(true);
        late.Owner().SetActive(true);
        make("new", true);
    };
    // Runs one frame and returns the tags started since the last call. The journal is cleared at
    // the end, so Awake and OnEnable lines written between calls are read too, but the filter
    // ignores them.
    auto starts = [&] {
        world.Frame(1.0 / 60);
        std::vector<std::string> found;
        for (const auto& line : journal.lines)
            if (line.ends_with(".Start")) found.push_back(line.substr(0, line.find('.')));
        journal.lines.clear();
        return found;
    };
    EXPECT_EQ(starts(), (std::vector<std::string>{"starter", "late"}));
    // Both leftovers start now, early ahead of new, following the order of creation.
    EXPECT_EQ(starts(), (std::vector<std::string>{"early", "new"}));
    late.Owner().SetActive(false);
    late.Owner().SetActive(true);
    EXPECT_TRUE(starts().empty());  // started once, for good
}

TEST_F(SceneFixture, ComponentDestroyingItsObjectInItsOwnHandlerIsSafe) {
    GameObject& object = scene.CreateObject("Button");
    auto& recorder = object.AddComponent<Recorder>(journal, "b");
    // Handles are taken before the destruction because the plain references cannot tell whether
    // their targets still exist, while a handle reports it and gives null.
    Handle<GameObject> handle(object);
    Handle<Recorder> component(recorder);
    recorder.onUpdate = [](Recorder& self) {
        self.Owner().Destroy();
        self.Owner().Destroy();  // twice is harmless
    };
    world.Frame(1.0 / 60);
    // Already dead after the frame in which it was destroyed, even though the memory is released
    // later.
    EXPECT_FALSE(handle.Alive());
    EXPECT_FALSE(component.Alive());
    EXPECT_EQ(handle.Get(), nullptr);
    world.Frame(1.0 / 60);  // freed now; nothing runs and nothing is touched
    EXPECT_EQ(journal.lines.back(), "b.OnDestroy");
    EXPECT_EQ(scene.Roots().size(), 0u);
}

TEST_F(SceneFixture, UsingADeadHandleIsAReportedErrorAndTheFrameGoesOn) {
    Handle<GameObject> gone(scene.CreateObject("Gone"));
    // Destroyed before any frame runs, so each later use through the handle meets a dead object.
    gone->Destroy();
    GameObject& user = scene.CreateObject("User");
    int updates = 0;
    auto& recorder = user.AddComponent<Recorder>(journal, "u");
    recorder.onUpdate = [&](Recorder&) {
        // Counted before the failing call, so the total of 2 shows that the component keeps being
        // updated after its first error.
        ++updates;
        gone->SetName("never");
    };
    // Created after the user, so its update comes after the failing one in the frame and shows
    // that the error stops that one handler, not the rest.
    GameObject& other = scene.CreateObject("Other");
    auto& bystander = other.AddComponent<Recorder>(journal, "o");
    int bystanderUpdates = 0;
    bystander.onUpdate = [&](Recorder&) { ++bystanderUpdates; };

    const auto errorsBefore = engine::log::ErrorCount();
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(bystanderUpdates, 2);
    // One error for each of the two frames: the failure is reported each time, not just at first.
    EXPECT_EQ(engine::log::ErrorCount() - errorsBefore, 2u);
}

TEST_F(SceneFixture, LifetimeEndsWithTheComponent) {
    GameObject& object = scene.CreateObject("Owner");
    auto& recorder = object.AddComponent<Recorder>(journal, "r");
    bool ended = false;
    recorder.Lifetime().Add([&] { ended = true; });
    object.Destroy();
    EXPECT_TRUE(ended);
    // The recorder may still be used here because no frame has run since Destroy, so its memory
    // has not been released yet.
    recorder.Lifetime().Add([&] { journal.Add("late"); });  // added after the end: ends at once
    EXPECT_EQ(journal.lines.back(), "late");
}

TEST_F(SceneFixture, HeldWakesRunInHierarchyOrderWhenReleased) {
    {
        // While this is alive, new components are created but not woken. The end of the block
        // releases it, and the waiting steps run there, before the check below.
        auto hold = world.HoldWake();
        GameObject& root = scene.CreateObject("Root");
        root.AddComponent<Recorder>(journal, "root");
        root.AddChild("Child").AddComponent<Recorder>(journal, "child");
        EXPECT_TRUE(journal.lines.empty());
    }
    // Each component gets both Awake and OnEnable before the next one wakes, and the parent goes
    // before its child.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(SceneFixture, ReparentingUpdatesActivityAndWorldPosition) {
    GameObject& a = scene.CreateObject("A");
    a.Transform().SetLocalPosition({10, 0, 0});
    GameObject& b = scene.CreateObject("B");
    b.Transform().SetLocalPosition({1, 2, 3});
    b.AddComponent<Recorder>(journal, "b");
    a.SetActive(false);
    // The parent is inactive, so b is disabled by the move although it was never switched off
    // itself.
    b.SetParent(&a);
    EXPECT_EQ(journal.lines.back(), "b.OnDisable");
    // The local position is kept and the world position changes: 10 from the parent plus 1 of its
    // own gives 11.
    EXPECT_FLOAT_EQ(b.Transform().Position().x, 11.0f);
    // b no longer counts as a root, which leaves A alone.
    EXPECT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(a.FindByPath("B"), &b);
}

TEST_F(SceneFixture, KeptSearchesFollowEveryChangeToTheHierarchy) {
    // Each step changes what a search finds; a kept answer that missed one would show it here.
    GameObject& a = scene.CreateObject("A");
    Recorder& first = a.AddComponent<Recorder>(journal, "a");
    // Asks again for each check, so the answer must reflect the latest change. The flag chooses
    // whether components on inactive objects are included.
    auto found = [&](bool includeInactive = false) {
        return engine::FindAllKept<Recorder>(world, includeInactive);
    };
    EXPECT_EQ(found(), std::vector<Recorder*>{&first});

    GameObject& child = a.AddChild("Child");
    Recorder& second = child.AddComponent<Recorder>(journal, "child");
    EXPECT_EQ(found(), (std::vector<Recorder*>{&first, &second}));
    child.SetActive(false);
    EXPECT_EQ(found(), std::vector<Recorder*>{&first});
    EXPECT_EQ(found(true), (std::vector<Recorder*>{&first, &second}));  // asked apart, kept apart
    child.SetActive(true);

    GameObject& b = scene.CreateObject("B");
    Recorder& third = b.AddComponent<Recorder>(journal, "b");
    EXPECT_EQ(found(), (std::vector<Recorder*>{&first, &second, &third}));
    // Moves B ahead of A among the roots; results follow hierarchy order, not creation order.
    b.SetSiblingIndex(0);
    EXPECT_EQ(found(), (std::vector<Recorder*>{&third, &first, &second}));
    // The child now comes under B, so second moves from behind first to behind third.
    child.SetParent(&b);
    EXPECT_EQ(found(), (std::vector<Recorder*>{&third, &second, &first}));

    engine::Scene& other = world.CreateScene("Other");
    Recorder& fourth = other.CreateObject("C").AddComponent<Recorder>(journal, "c");
    EXPECT_EQ(found().back(), &fourth);
    // Takes B and its child out of their scene, and they are now found after the contents of both
    // scenes, so fourth comes before third.
    world.KeepAcrossScenes(b);
    EXPECT_EQ(found(), (std::vector<Recorder*>{&first, &fourth, &third, &second}));

    // Called on the component, not on its object. The search must leave it out at once, before the
    // next frame releases the memory.
    first.Destroy();
    EXPECT_EQ(found(), (std::vector<Recorder*>{&fourth, &third, &second}));
    world.Frame(1.0 / 60);  // its memory goes; the kept instances must not reach it
    EXPECT_EQ(found(true), (std::vector<Recorder*>{&fourth, &third, &second}));
    // Takes the child along, so both third and second disappear from the result.
    b.Destroy();
    EXPECT_EQ(found(), std::vector<Recorder*>{&fourth});
    world.CloseAllScenes();
    EXPECT_TRUE(found(true).empty());
}

TEST(SceneLoading, SingleLoadReplacesScenesAndAdditiveKeepsThem) {
    Journal journal;
    World world(std::make_shared<engine::SimulatedWallClock>(0), 1);
    // Fills a scene when it is loaded, with one recorder tagged by the scene's name, so the
    // journal shows which scene's contents were destroyed. It must be set before the first load.
    world.SetSceneBuilder([&](engine::Scene& scene) {
        scene.CreateObject(scene.Name() + "Root").AddComponent<Recorder>(journal, scene.Name());
    });
    auto entry = world.LoadScene("Entry", engine::LoadMode::Single);
    world.Frame(0.016);
    ASSERT_TRUE(entry->IsDone());
    EXPECT_EQ(world.ActiveScene()->Name(), "Entry");

    auto menu = world.LoadScene("Menu", engine::LoadMode::Additive);
    // Has to be set before the frame, since a load that may activate finishes in a single frame,
    // as Entry did. Held back, it stops at 0.9 and is not done.
    menu->allowActivation = false;
    world.Frame(0.016);
    EXPECT_FALSE(menu->IsDone());
    EXPECT_FLOAT_EQ(menu->Progress(), 0.9f);
    menu->allowActivation = true;
    bool done = false;
    // Registered while the load is still held, so the callback has to come from the frame that
    // completes it.
    menu->OnDone([&] { done = true; });
    world.Frame(0.016);
    EXPECT_TRUE(done);
    EXPECT_NE(world.FindScene("Entry"), nullptr);
    EXPECT_NE(world.FindScene("Menu"), nullptr);

    GameObject& kept = world.FindScene("Menu")->CreateObject("Kept");
    // The object belongs to Menu, which the single load below removes; moving it out first is what
    // keeps it alive.
    world.KeepAcrossScenes(kept);
    world.LoadScene("Game", engine::LoadMode::Single);
    world.Frame(0.016);
    EXPECT_EQ(world.FindScene("Entry"), nullptr);
    EXPECT_EQ(world.FindScene("Menu"), nullptr);
    EXPECT_EQ(world.ActiveScene()->Name(), "Game");
    EXPECT_TRUE(kept.Alive());
    // The count of 1 comes from the builder's recorder in Menu, showing that the scene's own
    // contents were destroyed exactly once.
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Menu.OnDestroy"), 1);
}

TEST(SceneLoading, HooksMayRemoveThemselvesWhileTheyRun) {
    World world(std::make_shared<engine::SimulatedWallClock>(0), 1);
    int runs = 0;
    // Declared apart from the assignment because the function captures it by reference and
    // disposes it during its own run. The second frame then shows that the hook is gone.
    engine::Disposable hook;
    hook = world.On(engine::Phase::Update, 0, [&] {
        ++runs;
        hook.Dispose();
    });
    world.Frame(0.016);
    world.Frame(0.016);
    EXPECT_EQ(runs, 1);
}

TEST(Clock, GameTimeFollowsTheScaleAndFramesAreCapped) {
    engine::Clock clock(std::make_shared<engine::SimulatedWallClock>(0));
    clock.BeginFrame(0.1);
    clock.SetTimeScale(0);
    // With the scale at 0 this adds nothing to game time, which stays at 0.1. Unscaled time does
    // advance, but by the cap instead of the full 5 seconds.
    clock.BeginFrame(5.0);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.1);
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 0.1 + engine::Clock::MaxFrameSeconds);
    EXPECT_EQ(clock.TakeFixedSteps(), 5);
}

}  // namespace

namespace {

TEST(Lifetime, DropsFinishedEntriesSoALongLivedOwnerDoesNotGrow) {
    engine::Lifetime owner;
    int undone = 0;
    bool kept = false;
    // The second function tells the owner whether the entry is finished. This one never is, so it
    // must survive all the additions below and be undone by End.
    owner.Add(engine::Disposable([&] { kept = true; }, [] { return false; }));
    for (int i = 0; i < 10000; ++i) owner.Add(engine::Disposable([&] { ++undone; }, [] { return true; }));
    // A bound rather than an exact count: some finished entries may wait to be dropped, but the
    // number must not grow with the 10000 added.
    EXPECT_LT(owner.Count(), 200u);
    owner.End();
    EXPECT_TRUE(kept) << "an entry that is not finished is undone at the end";
    EXPECT_LT(undone, 200) << "finished entries are dropped without being undone";
}

}  // namespace
