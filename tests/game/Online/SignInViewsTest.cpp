/*
 * Checks the sign-in button, the cloud-save status rows and the cloud-save invitation against a
 * real authentication service over a local backend. The fixture launches a phone, waits until its
 * first sign-in has settled, and binds the services in a container that injects each screen made
 * from a template. Tests click buttons, pump the phone until an authentication change or a toast
 * arrives, and then read what the screens show. Toasts, copied texts and hidden popups are
 * recorded by fakes instead of being carried out.
 */
#include "OnlineFixture.h"

#include "../../platform/RecordingSystemLinks.h"
#include "core/Formatting/NumberFormat.h"
#include "core/ToastNotification/IToastService.h"
#include "engine/assets/Assets.h"
#include "engine/di/Container.h"
#include "engine/host/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/GameSettings/FirebaseIdView.h"
#include "game/Online/CloudSavePopups.h"
#include "game/Online/SignInViews.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using game::ProviderType;

// Keeps the messages in order, so a test can look at the latest one or at the whole list.
struct Toasts final : core::IToastService {
    std::vector<std::string> shown;
    void ShowToast(std::string_view message, float, glm::vec3) override { shown.emplace_back(message); }
};

using Links = platform::testing::RecordingSystemLinks;

struct Popups final : testing_fakes::PopupServiceStub {
    std::vector<core::PopupName> hidden;
    std::function<void(core::PopupName)> onHide;
    void Hidden(core::PopupName name) override {
        hidden.push_back(name);
        if (onHide) onHide(name);
    }
};

/// The sign-in and cloud-save screens built from the game's templates, over a phone whose
/// services are real and whose backend is local.
struct SignInViews : online_test::OnlineFixture {
    // Declared before the phone, which is built on it, so that the phone is destroyed first.
    std::unique_ptr<backend_test::Device> device;
    std::unique_ptr<online_test::Phone> phone;
    engine::Tweens tweens{world};
    engine::Scene& scene = world.CreateScene("Menu");
    // Reads from two folders, the test's own fixtures and the game's source assets, so templates
    // such as the sample rows can sit beside the shipped ones.
    std::unique_ptr<engine::Assets> assets =
        engine::Assets::FromFolders({RAILHEAD_TEST_DATA "/game/Online/fixtures", RAILHEAD_SOURCE_ASSETS});
    engine::Container container;
    Toasts toasts;
    Links links;
    Popups popups;

    // The account is the game-services player on the device. An empty name gives a device without
    // one, where signing in has to fail.
    explicit SignInViews(const std::string& account = "player-one") {
        device = MakeDevice("a", account);
        phone = std::make_unique<online_test::Phone>(*device, world, time);
        // Makes the assets reachable globally; the destructor has to undo this before the assets
        // go away.
        engine::resources::Use(assets.get());
        world.SetActiveScene(scene);
        phone->Launch();
        // Launching signs in over several frames, and the tests need a settled start. It is an
        // EXPECT because the fatal ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(RunUntil([&] { return Auth().IsAuthenticated() && !Auth().IsProcessing(); }));
        // The instances are bound under the interfaces that the views ask for, so the screens and
        // the tests work on the same objects.
        container.Bind<game::AuthenticationService>().Under<game::IAuthenticationService>().FromInstance(
            Auth());
        container.Bind<game::AuthenticationEvents>().Under<game::IAuthenticationEvents>().FromInstance(
            *phone->events);
        container.Bind<Toasts>().Under<core::IToastService>().FromInstance(toasts);
        container.Bind<Links>().Under<platform::ISystemLinks>().FromInstance(links);
        container.Bind<Popups>().Under<core::IPopupService>().FromInstance(popups);
        container.Bind<savetest::Service>().Under<game::ICommandApplier>().FromInstance(*phone->save);
        container.Bind<engine::Settings>().Self().FromInstance(std::make_shared<engine::Settings>(
            engine::Settings::Load(std::filesystem::path(RAILHEAD_SOURCE_ASSETS) / "settings.yaml")));
    }
    ~SignInViews() override {
        // The order matters: the screens go first because they hold injected services, then the
        // container, and last the global pointer is cleared while the assets still exist.
        for (auto* root : scene.Roots()) root->Destroy();
        container.Dispose();
        engine::resources::Use(nullptr);
    }

    game::AuthenticationService& Auth() { return *phone->authentication; }
    engine::GameObject& Make(std::string_view name) {
        // The callback injects the services into the created objects as part of the instantiation.
        // The run afterwards lets the new views set themselves up before a test reads them.
        auto& made = assets->Instantiate(
            name, scene, [this](engine::GameObject& object) { container.InjectGameObject(object); });
        RunFor(2);
        return made;
    }
    static bool Shown(engine::GameObject& root, std::string_view path) {
        // Asks for the state in the hierarchy, so an element under a hidden parent counts as
        // hidden. The path must exist, since the result is used without a check.
        return root.FindByPath(path)->ActiveInHierarchy();
    }
    static engine::ui::Button& ButtonAt(engine::GameObject& root, std::string_view path) {
        // Both the path and the button on it must exist in the template, or this dereferences
        // null.
        return *root.FindByPath(path)->GetComponent<engine::ui::Button>();
    }
    static std::string TextAt(engine::GameObject& root, std::string_view path) {
        return root.FindByPath(path)->GetComponent<engine::ui::Text>()->text;
    }
    /// Which of the element's three faces show, in the order sign in, sign out, busy.
    static std::array<bool, 3> Faces(engine::GameObject& element) {
        return {Shown(element, "SignIn"), Shown(element, "SignOut"), Shown(element, "Processing")};
    }
};

struct SignInViewsWithoutAccount : SignInViews {
    SignInViewsWithoutAccount() : SignInViews("") {}  // a device without a game-services account
};

// Comparing the whole array checks that the right face shows and also that the other two are
// hidden.
constexpr std::array<bool, 3> SignInFace{true, false, false};
constexpr std::array<bool, 3> SignOutFace{false, true, false};
constexpr std::array<bool, 3> BusyFace{false, false, true};

// Follows a link and an unlink. The toast comes when the platform has answered, but the element
// must stay busy until the backend has answered too and the change is announced.
TEST_F(SignInViews, TheElementIsBusyFromTheClickAndShowsTheOutcomeOnlyAtTheEndOfTheLink) {
    SignInViews& screens = *this;
    auto& element = screens.Make("online/GooglePlaySignIn");
    EXPECT_EQ(SignInViews::Faces(element), SignInFace);

    int changes = 0;
    // The returned handle is kept so that the subscription lasts until the end of the test.
    auto counted = screens.phone->events->OnAuthenticationChanged().Subscribe([&] { ++changes; });
    std::array<bool, 3> facesAtToast{};
    SignInViews::ButtonAt(element, "SignIn").Click();
    EXPECT_EQ(SignInViews::Faces(element), BusyFace);
    ASSERT_TRUE(screens.RunUntil([&] {
        if (screens.toasts.shown.empty()) return false;
        // The faces are taken in the same check that first sees the toast, because frames that run
        // later could already show the outcome.
        facesAtToast = SignInViews::Faces(element);
        return true;
    }));
    EXPECT_EQ(screens.toasts.shown.back(), "Signed in to Google Play Games");
    EXPECT_EQ(changes, 0) << "the platform answers before the backend link ends";
    EXPECT_EQ(facesAtToast, BusyFace);

    SignInViews::ButtonAt(element, "Processing").Click();
    EXPECT_EQ(screens.toasts.shown.back(), "Signing in, one moment...");
    EXPECT_EQ(SignInViews::Faces(element), BusyFace) << "a tap while busy changes nothing";

    // One change is announced when the link ends, and the sign-out below brings the total to 2.
    ASSERT_TRUE(screens.RunUntil([&] { return changes == 1; }));
    EXPECT_EQ(SignInViews::Faces(element), SignOutFace);

    SignInViews::ButtonAt(element, "SignOut").Click();
    EXPECT_EQ(SignInViews::Faces(element), BusyFace);
    ASSERT_TRUE(screens.RunUntil([&] { return changes == 2; }));
    EXPECT_EQ(SignInViews::Faces(element), SignInFace)
        << "an unlink is not processing: the link state decides";
    EXPECT_FALSE(screens.Auth().IsLinked(ProviderType::GooglePlayGames));
}

TEST_F(SignInViewsWithoutAccount, ASignInThatFailsSaysSoAndOffersItAgain) {
    SignInViews& screens = *this;
    auto& element = screens.Make("online/GooglePlaySignIn");
    int changes = 0;
    auto counted = screens.phone->events->OnAuthenticationChanged().Subscribe([&] { ++changes; });
    SignInViews::ButtonAt(element, "SignIn").Click();
    // A failure is announced as a change too, and that is what takes the element out of its busy
    // face.
    ASSERT_TRUE(screens.RunUntil([&] { return changes == 1; }));
    EXPECT_EQ(screens.toasts.shown, std::vector<std::string>{"Could not sign in to Google Play Games"});
    EXPECT_EQ(SignInViews::Faces(element), SignInFace);
}

TEST_F(SignInViews, TheBadgeTheStatusAndTheProfileIdFollowTheAccount) {
    SignInViews& screens = *this;
    auto& rows = screens.Make("OnlineRows");
    // The id of the account made at launch, kept to compare with the label, which must later show
    // a different player's id.
    const std::string anonymous = *screens.phone->Record().AuthenticationUserID;
    EXPECT_EQ(SignInViews::TextAt(rows, "Status"), "Cloud save is off");
    EXPECT_TRUE(SignInViews::Shown(rows, "Badge/Dot"));
    EXPECT_EQ(SignInViews::TextAt(rows, "ProfileId/Label"), anonymous);

    // Another device of the same player links first, so this one's link signs in as that player.
    auto other = screens.MakeDevice("b", "player-one");
    screens.SignInAndLinkGameServices(*other);
    const std::string owner = other->auth.CurrentUser()->Id;
    // Calls the service directly instead of clicking, so the rows can only learn of the new
    // account from its events.
    screens.Auth().LinkWithProvider(ProviderType::GooglePlayGames, nullptr);
    ASSERT_TRUE(screens.RunUntil([&] { return !screens.Auth().IsProcessing(); }));
    EXPECT_EQ(SignInViews::TextAt(rows, "Status"), "Cloud save is on");
    EXPECT_FALSE(SignInViews::Shown(rows, "Badge/Dot"));
    EXPECT_EQ(SignInViews::TextAt(rows, "ProfileId/Label"), owner);

    SignInViews::ButtonAt(rows, "ProfileId").Click();
    EXPECT_EQ(screens.links.copied, std::vector<std::string>{owner});
    EXPECT_EQ(screens.toasts.shown.back(), "Profile id " + owner + " copied");
}

TEST_F(SignInViews, TheAppleElementHidesItselfAndListensToNothing) {
    SignInViews& screens = *this;
    auto& root = screens.scene.CreateObject("Apple");
    auto& apple = root.AddComponent<game::AppleSignInView>();
    // The object is built by hand and not by Make, so its view has to be injected here before the
    // first run.
    screens.container.Inject(apple);
    screens.RunFor(2);
    // Looks at the object's own flag, so it is the view that switched it off and not a parent.
    EXPECT_FALSE(root.ActiveSelf());
}

TEST_F(SignInViews, TheInvitationStaysAfterAFailedSignInAndClosesOnceSignedIn) {
    SignInViews& screens = *this;
    auto& popup = screens.Make("EnableGooglePlayCloudSavePopupView");
    popup.GetComponent<game::EnableGooglePlayCloudSavePopupView>()->Show();
    int changes = 0;
    auto counted = screens.phone->events->OnAuthenticationChanged().Subscribe([&] { ++changes; });

    // Only the next sign-in step is scripted to fail. The second click finds no scripted outcome
    // and succeeds.
    screens.script.Next(platform::LocalGameServicesSignIn::SignInStep,
                        platform::ServiceScript::Outcome::Fail);
    SignInViews::ButtonAt(popup, "Panel/SignIn/SignIn").Click();
    ASSERT_TRUE(screens.RunUntil([&] { return changes == 1; }));
    EXPECT_TRUE(screens.popups.hidden.empty()) << "still signed out: the invitation stays";

    SignInViews::ButtonAt(popup, "Panel/SignIn/SignIn").Click();
    ASSERT_TRUE(screens.RunUntil([&] { return changes == 2; }));
    // Two changes were announced, yet exactly one hide was asked for, and that after the
    // successful one.
    EXPECT_EQ(screens.popups.hidden, std::vector{core::PopupName::EnableGooglePlayCloudSave});
}

TEST_F(SignInViews, TheInvitationClosesByItsButtonAndItsBackdrop) {
    for (const char* closer : {"Panel/NotNow", "Backdrop"}) {
        SCOPED_TRACE(closer);
        // Clears the record of the pass before, so each way of closing has to ask for its own
        // hide.
        popups.hidden.clear();
        SignInViews& screens = *this;
        auto& popup = screens.Make("EnableGooglePlayCloudSavePopupView");
        popup.GetComponent<game::EnableGooglePlayCloudSavePopupView>()->Show();
        SignInViews::ButtonAt(popup, closer).Click();
        // Read straight after the click with no frames in between: closing must not wait for
        // anything.
        EXPECT_EQ(screens.popups.hidden, std::vector{core::PopupName::EnableGooglePlayCloudSave});
    }
}

}  // namespace
