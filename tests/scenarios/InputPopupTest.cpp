/*
 * Shows the generic input dialog and the generic confirmation dialog in a running menu and
 * operates them as a player would. Both tests fetch the menu's container, register a view with its
 * popup loader and open it through its popup service; taps, waits and reads then go through driver
 * commands. Registration has to come before `Show`, and the container is fetched after a wait that
 * lets the menu load. What a dialog displays is read back with `find`, and which popups are open
 * with `state`.
 */
#include "GameSession.h"

#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/GenericPopups/GenericPopups.h"
#include "core/Popups/IPopupService.h"
#include "core/Popups/PopupLoader.h"
#include "engine/di/Context.h"
#include "engine/host/Preferences.h"

#include <gtest/gtest.h>

// The two generic dialogs in the real menu. No feature of the game asks for text yet, so the input
// popup gets a presenter of its own here; the question is registered as the extra folder does.

namespace {

using scenarios::DataFolder;
using scenarios::GameSession;

/// The container of the menu scene that a started game shows.
engine::Container& MenuContainer(GameSession& game) {
    // The project container holds the resolver, and the resolver hands out the container in use at
    // that moment, so call this after the menu has loaded. The result is a reference into the
    // running game and must not be used after `game` ends.
    auto& project = engine::ProjectContext::Find(game.Application().World())->Container();
    return project.Resolve<core::DynamicDiContainerResolver>().GetContainer();
}

// The loader is given this class as a type, so a test has no instance to configure. The price is
// therefore static and must be set before `Show`, because `Init` reads it.
class NamePresenter final : public core::InputFieldPresenter {
public:
    explicit NamePresenter(core::IPopupService& popups) : InputFieldPresenter(popups) {}
    static inline double Price = 0;

    // Zero or less selects the free form and anything above zero the gems form, so one of the two
    // button containers is shown at a time. With 1500 the gems button and the gems counter appear
    // and the free button hides.
    void Init() override {
        InputFieldPresenter::Init();
        View()->ShowGemsButtonContainer(Price > 0);
        View()->ShowFreeButtonContainer(Price <= 0);
        View()->SetGemsCounterVisibility(Price > 0);
        View()->SetGemsPrice(Price);
        View()->SetApplyForFreeText("Rename");
    }
    std::string GetTitle() const override { return "Name your train"; }
    std::string GetDescription() const override { return "Up to sixteen letters, painted on the engine."; }
};

TEST(InputPopup, ShowsItsTextsAndPriceAndClosesByItsButtonOrATapBeside) {
    DataFolder folder;
    // Written before the session starts on this folder; a start without it meets the consent popup
    // first.
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    GameSession game(folder.path);
    game.Must("wait 3");
    auto& menu = MenuContainer(game);
    // `Register` is called on the concrete loader. The cast is to a reference, so a loader of
    // another type throws `std::bad_cast` and ends the test here.
    dynamic_cast<core::PopupLoader&>(menu.Resolve<core::IPopupLoader>())
        .Register<NamePresenter, core::GenericInputFieldPopupView>(core::PopupName::GenericInputFieldPopup);
    auto& popups = menu.Resolve<core::IPopupService>();

    NamePresenter::Price = 0;
    popups.Show(core::PopupName::GenericInputFieldPopup);
    game.Must("wait 1");
    EXPECT_EQ(game.Must("find GenericInputFieldPopupView._titleText")["matches"][0]["text"],
              "Name your train");
    EXPECT_EQ(game.Must("find GenericInputFieldPopupView._applyForFreeButtonText")["matches"][0]["text"],
              "Rename");
    EXPECT_FALSE(
        game.Must("find GenericInputFieldPopupView._changeForGemsButtonContainer")["matches"][0]["active"]);
    game.Must("tap GenericInputFieldPopupView.InputField");
    game.Must("type Ember");
    game.Must("shot " + (folder.path / "input-free.png").string());
    game.Must("tap GenericInputFieldPopupView.CloseButton");
    game.Must("wait 1");
    EXPECT_EQ(game.Must("state")["popups"], nlohmann::json::array({"MainMenu"}));

    // The second showing must pick up the new price: 1500 is displayed shortened, as 1500 / 1000 =
    // 1.5, "1.5K".
    NamePresenter::Price = 1500;
    popups.Show(core::PopupName::GenericInputFieldPopup);
    game.Must("wait 1");
    EXPECT_EQ(game.Must("find GenericInputFieldPopupView._gemsPriceText")["matches"][0]["text"], "1.5K");
    EXPECT_FALSE(
        game.Must("find GenericInputFieldPopupView._changeForFreeButtonContainer")["matches"][0]["active"]);
    game.Must("shot " + (folder.path / "input-gems.png").string());
    game.Must("tap 270 180");  // beside the panel
    game.Must("wait 1");
    EXPECT_EQ(game.Must("state")["popups"], nlohmann::json::array({"MainMenu"}));
    EXPECT_EQ(game.Must("state")["errors"], 0);
    // The copies have to be made here, since `folder` deletes the pictures when the test ends. The
    // named folder must already exist, because `copy_file` does not create it.
    if (const char* keep = std::getenv("RAILHEAD_KEEP_SHOTS"))
        for (const char* name : {"input-free.png", "input-gems.png"})
            std::filesystem::copy_file(folder.path / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
}

TEST(ConfirmationPopup, KeepsTheTemplatesLabelsAndPictureAndOnlyItsActionsClose) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    GameSession game(folder.path);
    game.Must("wait 3");
    auto& menu = MenuContainer(game);
    dynamic_cast<core::PopupLoader&>(menu.Resolve<core::IPopupLoader>())
        .Register<core::GenericConfirmationPopupView>(core::PopupName::GenericConfirmationPopup);
    auto& popups = menu.Resolve<core::IPopupService>();
    auto text = [&game](const std::string& field) {
        return game.Must("find GenericConfirmationPopupView." + field)["matches"][0].value("text", "");
    };
    auto shown = [&game](const std::string& field) {
        return game.Must("find GenericConfirmationPopupView." + field)["matches"][0]["active"].get<bool>();
    };
    // Counts the runs of the No action. The action hides the popup itself, as the dialog leaves
    // closing to its actions; it holds `noes` and `popups` by reference, so it must not run after
    // the test body.
    int noes = 0;
    auto close = [&popups, &noes] {
        ++noes;
        popups.Hide(core::PopupName::GenericConfirmationPopup);
    };

    using Parameters = core::GenericConfirmationPopupView::Parameters;
    // The Yes action is null and the No action is `close`; the two empty strings are the button
    // labels.
    popups.Show(core::PopupName::GenericConfirmationPopup,
                std::make_shared<Parameters>("Leave the run?", "Your coins stay with you.", nullptr, close,
                                             "", "", /*showSprite=*/true));
    game.Must("wait 1");
    EXPECT_EQ(text("_titleText"), "Leave the run?");
    EXPECT_EQ(text("_messageText"), "Your coins stay with you.");
    EXPECT_EQ(text("_yesText"), "Yes") << "an empty label keeps the template's";
    EXPECT_EQ(text("_noText"), "No");
    EXPECT_TRUE(shown("_imageContainer")) << "with the template's picture";
    game.Must("tap GenericConfirmationPopupView._confirmButton");
    game.Must("wait 1");
    EXPECT_EQ(game.Must("state")["popups"].back(), "GenericConfirmationPopup")
        << "no action: nothing happens";
    game.Must("tap GenericConfirmationPopupView._cancelButton");
    game.Must("wait 1");
    EXPECT_EQ(noes, 1);
    EXPECT_EQ(game.Must("state")["popups"], nlohmann::json::array({"MainMenu"}));

    popups.Show(core::PopupName::GenericConfirmationPopup,
                std::make_shared<Parameters>("Leave the run?", "", nullptr, close, "Leave", "Stay"));
    game.Must("wait 1");
    EXPECT_EQ(text("_yesText"), "Leave");
    EXPECT_EQ(text("_noText"), "Stay");
    EXPECT_FALSE(shown("_imageContainer"));
    game.Must("tap GenericConfirmationPopupView._cancelButton");
    game.Must("wait 1");
    // The count goes from 1 to 2. Had the first dialog's action stayed attached beside the new
    // one, this single tap would have made it 3.
    EXPECT_EQ(noes, 2) << "a fresh dialog runs its own action once";
    EXPECT_EQ(game.Must("state")["errors"], 0);
}

}  // namespace
