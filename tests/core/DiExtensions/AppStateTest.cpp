/*
 * Checks how pause and restart notifications reach registered listeners, and how the container
 * resolver uses a restart to cut its stack back to the project container. Listeners write to a
 * shared journal, so the tests compare both the calls and their order. The resolver is built on
 * the same handler and must be initialised before contexts enter.
 */
#include "core/DiExtensions/AppStateHandler.h"
#include "core/DiExtensions/DynamicDiContainerResolver.h"

#include "engine/di/Container.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using core::AppStateHandler;

struct Listener final : core::IPausable, core::IRestartable {
    std::vector<std::string>* journal;
    std::string name;
    // Runs after the journal entry, letting a test change registrations in the middle of a
    // notification.
    std::function<void()> onCall;
    Listener(std::vector<std::string>& j, std::string n) : journal(&j), name(std::move(n)) {}
    void OnAppPause(bool pause) override {
        journal->push_back(name + (pause ? " paused" : " resumed"));
        if (onCall) onCall();
    }
    void OnAppRestart() override {
        journal->push_back(name + " restart");
        if (onCall) onCall();
    }
};

struct AppState : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    // The handler is a component in the world, which is how world.SetPaused reaches it.
    AppStateHandler& handler =
        world.CreateScene("Project").CreateObject("App").AddComponent<AppStateHandler>();
    std::vector<std::string> journal;
};

TEST_F(AppState, KeepsOnePauseEntryButRestartListenersAsOftenAsRegistered) {
    Listener a(journal, "a");
    handler.RegisterPausable(a);
    handler.RegisterPausable(a);
    handler.RegisterRestartable(a);
    handler.RegisterRestartable(a);
    world.SetPaused(true);
    handler.OnAppRestart();
    // Both kinds were registered twice: pausing calls once, restarting calls twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"a paused", "a restart", "a restart"}));
    Listener never(journal, "never");
    handler.UnregisterPausable(never);  // never registered: nothing happens
}

TEST_F(AppState, SkipsListenersThatAreGoneOrUnregisteredDuringANotification) {
    auto gone = std::make_unique<Listener>(journal, "gone");
    Listener first(journal, "first"), second(journal, "second");
    handler.RegisterRestartable(*gone);
    handler.RegisterRestartable(first);
    handler.RegisterRestartable(second);
    // The handler must notice the destroyed listener by itself, without calling it.
    gone.reset();  // its context went without unregistering
    first.onCall = [&] { handler.UnregisterRestartable(second); };
    handler.OnAppRestart();
    EXPECT_EQ(journal, (std::vector<std::string>{"first restart"}));
    // Of three registrations only "first" remains: "gone" was dropped and "second" was
    // unregistered before its turn.
    EXPECT_EQ(handler.RestartableCount(), 1u);
}

TEST_F(AppState, AfterARestartTheStackIsProjectEntrySceneWhateverOrderTheOldContextsEnd) {
    core::DynamicDiContainerResolver resolver(handler);
    resolver.Initialize();
    engine::Container project;
    auto entry = std::make_unique<engine::Container>(&project);
    auto menu = std::make_unique<engine::Container>(entry.get());
    resolver.ContextEnter(project);
    resolver.ContextEnter(*entry);
    resolver.ContextEnter(*menu);
    EXPECT_EQ(&resolver.GetContainer(), menu.get());

    handler.OnAppRestart();
    EXPECT_EQ(&resolver.GetContainer(), &project);
    // The old contexts end after the restart, the entry before its scene.
    resolver.ContextExit(*entry);
    // Both exits concern containers the restart already took off the stack, so they must not
    // remove anything else.
    resolver.ContextExit(*menu);
    EXPECT_EQ(&resolver.GetContainer(), &project) << "the project container stays";

    engine::Container newEntry(&project);
    engine::Container newMenu(&newEntry);
    resolver.ContextEnter(newEntry);
    resolver.ContextEnter(newMenu);
    // Project, new entry and new menu; a leftover old context would make this larger.
    EXPECT_EQ(resolver.Depth(), 3u);
    // Disposed without a ContextExit, so the resolver has to skip it and fall back to its parent.
    newMenu.Dispose();
    EXPECT_EQ(&resolver.GetContainer(), &newEntry) << "an ended container is never handed out";
    resolver.Dispose();
}

}  // namespace
