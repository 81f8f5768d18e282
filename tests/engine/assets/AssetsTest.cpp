/*
 * Loads templates, scenes, configuration, sheets and string tables from fixture folders and checks
 * both the objects built and the errors reported. The component and record types below are
 * described with Boost.Describe and registered, which lets the loader create them and fill their
 * fields by name. A build creates the objects, fills the fields, resolves references between them
 * and only then wakes the components. The good folder serves the successful cases, the front
 * folder tests overriding, and the faulty folder holds assets that each trigger one particular
 * error.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/Registry.h"
#include "engine/assets/Sheet.h"
#include "engine/locale/Localization.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>
#include <boost/describe.hpp>

#include <functional>
#include <string>

namespace assets_test {

using engine::Assets;
using engine::GameObject;
using engine::Handle;
using engine::assets::AssetError;

const std::string Fixtures = std::string(RAILHEAD_TEST_DATA) + "/engine/assets/fixtures";

class Label : public engine::Component {
public:
    std::string text;
    int size = 12;
    engine::Color color;
    // Data can set the members listed here, under these exact names. A key that matches none of
    // them, such as "txt", is an error and is not skipped.
    BOOST_DESCRIBE_CLASS(Label, (), (text, size, color), (), ())
};

class FixtureButton : public engine::Component {
public:
    Label* LabelText() const { return _label.Get(); }
    const engine::LocalizedString& Caption() const { return _caption; }

private:
    Handle<Label> _label;
    engine::LocalizedString _caption;
    // The last list is for private members. The macro has to stand inside the class, as it could
    // not reach them from outside.
    BOOST_DESCRIBE_CLASS(FixtureButton, (), (), (), (_label, _caption))
};

class ResultPopup : public engine::Component {
public:
    // The four members cover the forms a reference can take: a handle to a component, a plain
    // pointer to an object, a pointer to a transform and a list of handles.
    Handle<Label> _title;
    GameObject* _panel = nullptr;
    engine::Transform* _root = nullptr;
    std::vector<Handle<FixtureButton>> _buttons;
    BOOST_DESCRIBE_CLASS(ResultPopup, (), (_title, _panel, _root, _buttons), (), ())
};

/// Records what it saw when it woke and when its fields were complete.
class Probe : public engine::Component {
public:
    Handle<Label> stage;
    Handle<Label> title;
    std::optional<engine::Color> tint;
    engine::TemplateRef spawn;
    int fieldsRead = 0;
    std::string stageTextAtAwake;
    bool awake = false;

    // Counts the calls so that a test can tell a single call after loading from one call per field
    // or per included file.
    void OnAfterDeserialize() { ++fieldsRead; }

protected:
    void Awake() override {
        awake = true;
        // Reads through the handle on purpose: the text is there only if the reference was
        // resolved and the other component filled before this wake. The check covers probes whose
        // data names no stage.
        if (stage) stageTextAtAwake = stage->text;
    }

public:
    BOOST_DESCRIBE_CLASS(Probe, (), (stage, title, tint, spawn), (), ())
};

RAILHEAD_COMPONENT(Label);
// Written with its namespace, unlike its neighbours, yet the type is registered as plain
// "FixtureButton". Data uses the short class name in either case.
RAILHEAD_COMPONENT(assets_test::FixtureButton);
RAILHEAD_COMPONENT(ResultPopup);
RAILHEAD_COMPONENT(Probe);

enum class UpgradeKind { Permanent, Temporary };
// Makes the enumerator names readable from cells; a text that is none of them is refused with an
// error.
BOOST_DESCRIBE_ENUM(UpgradeKind, Permanent, Temporary)

struct UpgradeColumns {
    // The vectors run in parallel: index i in each of them belongs to data row i, so level[1] and
    // kind[1] describe the same upgrade.
    std::vector<std::string> id;
    std::vector<int> level;
    std::vector<double> effect;
    std::vector<UpgradeKind> kind;
    std::vector<std::map<std::string, int>> bonus;
};
// These names are matched with the sheet's header. A listed column that the sheet lacks is an
// error, while an extra column in the sheet is ignored.
BOOST_DESCRIBE_STRUCT(UpgradeColumns, (), (id, level, effect, kind, bonus))

struct UpgradesConfig {
    std::string title;
    int maxLevel = 0;
    // In the configuration this field names a sheet; the wrapper then offers the columns through
    // the arrow operator and the number of rows beside them.
    engine::Sheet<UpgradeColumns> upgrades;
};
BOOST_DESCRIBE_STRUCT(UpgradesConfig, (), (title, maxLevel, upgrades))
RAILHEAD_CONFIG_NAMED(UpgradesConfig, "Upgrades");

struct AssetsFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Scene& scene = world.CreateScene("Test");
    // Searches the good folder alone, so the results do not depend on the assets shipped with the
    // game.
    std::unique_ptr<Assets> assets = Assets::FromFolders({Fixtures + "/good"});
};

TEST_F(AssetsFixture, IncludesAndOverridesWriteALookOnce) {
    GameObject& popup = assets->Instantiate("WinPopup", scene);
    EXPECT_EQ(popup.Name(), "WinPopup(Clone)");
    EXPECT_EQ(popup.Parent(), nullptr);

    GameObject* title = popup.FindByPath("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Label>()->text, "Stage clear!");  // set by the including file
    EXPECT_EQ(title->GetComponent<Label>()->size, 40);              // kept from the included one

    GameObject* button = popup.FindByPath("Panel/Continue");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(button->Layer(), 5);
    EXPECT_EQ(button->GetComponent<FixtureButton>()->LabelText()->text, "Continue");
    EXPECT_EQ(button->FindChild("Label")->GetComponent<Label>()->size, 24);
    EXPECT_EQ(button->FindChild("Label")->Transform().LocalPosition(), glm::vec3(0, -2, 0));
    EXPECT_EQ(popup.FindChild("Panel")->Transform().LocalScale(), glm::vec3(2));
    // The own child comes after the included ones.
    EXPECT_EQ(popup.Children().back()->Name(), "Stage");
}

TEST_F(AssetsFixture, ReferencesResolveFromTheRootOfTheFileThatWritesThem) {
    GameObject& popup = assets->Instantiate("WinPopup", scene);
    auto* result = popup.GetComponent<ResultPopup>();
    ASSERT_NE(result, nullptr);
    // Pointers are compared, not texts, to prove that the handle leads to the label inside this
    // very copy.
    EXPECT_EQ(result->_title.Get(), popup.FindByPath("Panel/Title")->GetComponent<Label>());
    EXPECT_EQ(result->_panel, popup.FindChild("Panel"));
    EXPECT_EQ(result->_root, &popup.Transform());
    ASSERT_EQ(result->_buttons.size(), 1u);
    EXPECT_EQ(result->_buttons[0].Get(), popup.FindByPath("Panel/Continue")->GetComponent<FixtureButton>());
    // Written in the button's own file: "Label" is the button's child, not the popup's.
    EXPECT_EQ(popup.FindByPath("Panel/Continue")->GetComponent<FixtureButton>()->LabelText(),
              popup.FindByPath("Panel/Continue/Label")->GetComponent<Label>());

    auto* probe = popup.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->stage.Get(), popup.FindChild("Stage")->GetComponent<Label>());
    EXPECT_EQ(probe->tint, engine::Color(1, 0.5f, 0));
}

TEST_F(AssetsFixture, ComponentsWakeOnceEveryFieldIsSet) {
    GameObject& popup = assets->Instantiate("WinPopup", scene);
    auto* probe = popup.GetComponent<Probe>();
    EXPECT_TRUE(probe->awake);
    // The popup is put together from several included files, and its fields are still announced as
    // complete just once.
    EXPECT_EQ(probe->fieldsRead, 1);
    EXPECT_EQ(probe->stageTextAtAwake, "1");

    // A caller holding the wakes (as the container does to inject) gets a tree that waits.
    GameObject* held = nullptr;
    {
        // Wakes are held back while this object lives and run when it leaves the block, so the
        // closing brace is what changes the result of the two checks.
        auto hold = world.HoldWake();
        // This overload takes a parent object in place of a scene and hangs the copy below it.
        held = &assets->Instantiate("WinPopup", popup);
        EXPECT_FALSE(held->GetComponent<Probe>()->awake);
    }
    EXPECT_TRUE(held->GetComponent<Probe>()->awake);
    EXPECT_EQ(held->Parent(), &popup);
    EXPECT_EQ(held->Name(), "WinPopup(Clone)");
}

TEST_F(AssetsFixture, ComponentsAreMadeAndSetByClassName) {
    const auto* type = engine::assets::FindComponentType("Label");
    ASSERT_NE(type, nullptr);
    GameObject& object = scene.CreateObject("Made");
    // The created component arrives as its base type. The cast is valid because the factory was
    // looked up under "Label".
    auto& label = static_cast<Label&>(object.AddComponent(type->create()));
    engine::assets::ReadContext context(assets.get());
    // The text is parsed directly; "inline.yaml" is a label for messages and no such file is
    // opened.
    engine::assets::SetFields(label, engine::assets::ParseYaml("{text: Hi, size: 3}", "inline.yaml"),
                              context);
    EXPECT_EQ(label.text, "Hi");
    EXPECT_EQ(label.size, 3);
    EXPECT_EQ(engine::assets::FindComponentType(typeid(FixtureButton))->name, "FixtureButton");
    EXPECT_EQ(engine::assets::FindComponentType("Nope"), nullptr);
}

TEST_F(AssetsFixture, TheWorldBuildsScenesFromTheirFiles) {
    // Has to come before the load, since it is what connects the world's scene loading to the
    // scene files of this catalogue.
    assets->InstallSceneBuilder(world);
    auto load = world.LoadScene("Menu", engine::LoadMode::Single);
    // The load is a request that completes while a frame runs, so its result may be used only
    // after this call.
    world.Frame(0.016);
    ASSERT_TRUE(load->IsDone());
    engine::Scene& menu = *load->Result();
    GameObject* play = menu.FindRoot("Canvas")->FindChild("Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->Transform().LocalPosition(), glm::vec3(10, 20, 0));
    // Compared with a tolerance because the angle is converted to a rotation and back.
    EXPECT_NEAR(play->Transform().LocalEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(play->GetComponent<FixtureButton>()->LabelText()->text, "Play");
    // A localized text is stored as table and entry; which language it appears in is decided at
    // lookup.
    EXPECT_EQ(play->GetComponent<FixtureButton>()->Caption().table, "Main");
    EXPECT_EQ(play->GetComponent<FixtureButton>()->Caption().entry, "PLAY");
    // An object that includes a template and gives no name takes the template's.
    GameObject* unnamed = menu.FindRoot("Canvas")->FindChild("Button");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->GetComponent<FixtureButton>()->LabelText()->text, "Button");

    auto* probe = menu.FindRoot("Hud")->GetComponent<Probe>();
    EXPECT_EQ(menu.FindRoot("Hud")->Tag(), "hud");
    // The probe sits under "Hud" and the label under "Canvas": references in a scene file may
    // cross from one root object to another.
    EXPECT_EQ(probe->stage.Get(), play->FindChild("Label")->GetComponent<Label>());
    EXPECT_EQ(probe->title.Get(), unnamed->FindChild("Label")->GetComponent<Label>());
    EXPECT_TRUE(probe->awake);
    // The label belongs to a different root and had its text already, so the whole scene is filled
    // before its components wake.
    EXPECT_EQ(probe->stageTextAtAwake, "Play");

    // A template named in data can be copied later, and keeps one identity however it was named.
    ASSERT_TRUE(probe->spawn);
    GameObject& spawned = probe->spawn.Instantiate(*menu.FindRoot("Hud"));
    EXPECT_EQ(spawned.Name(), "Button(Clone)");
    EXPECT_EQ(spawned.Parent(), menu.FindRoot("Hud"));
    // The identity belongs to the template and not to the reference: two references made
    // separately agree, and a different template differs.
    EXPECT_EQ(probe->spawn.Id(), engine::TemplateRef(*assets, "ui/Button").Id());
    EXPECT_NE(probe->spawn.Id(), engine::TemplateRef(*assets, "WinPopup").Id());
    // A template in a subfolder can be named with or without the folder, and both spellings must
    // give the same identity.
    EXPECT_EQ(engine::TemplateRef(*assets, "ResultPopup").Id(),
              engine::TemplateRef(*assets, "ui/ResultPopup").Id());
}

TEST_F(AssetsFixture, ConfigurationReadsItsSheetOneListPerColumn) {
    auto config = assets->Load<UpgradesConfig>("Upgrades");
    // The record has no equality of its own, so this compares pointers: the second load returns
    // the same object.
    EXPECT_EQ(config, assets->Load<UpgradesConfig>("Upgrades"));  // cached
    EXPECT_EQ(config->title, "Upgrades");
    EXPECT_EQ(config->maxLevel, 10);
    const auto& sheet = config->upgrades;
    ASSERT_EQ(sheet.rows, 3u);  // the blank line is no row
    EXPECT_EQ(sheet->id, (std::vector<std::string>{"speed", "speed", "magnet"}));
    EXPECT_EQ(sheet->level, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(sheet->effect, (std::vector<double>{0.5, 0.75, 1.5}));
    EXPECT_EQ(sheet->kind[1], UpgradeKind::Temporary);
    EXPECT_EQ(sheet->bonus[0], (std::map<std::string, int>{{"coins", 2}, {"gems", 1}}));
    // An empty cell becomes an empty map and is no error.
    EXPECT_TRUE(sheet->bonus[1].empty());
    // Columns the record does not name ("note") are the designers' own.
    EXPECT_EQ(assets->Sheet("Upgrades").rows[1].back(), "a note, with a comma");
}

TEST_F(AssetsFixture, AFolderInFrontWinsFileByFile) {
    // Folders are searched in the given order, so a file in the first hides one of the same name
    // in the second.
    auto layered = Assets::FromFolders({Fixtures + "/front", Fixtures + "/good"});
    EXPECT_EQ(layered->Load<UpgradesConfig>("Upgrades")->title, "Front");
    EXPECT_EQ(layered->Load<UpgradesConfig>("Upgrades")->upgrades.rows, 3u);  // the sheet from behind
    GameObject& popup = layered->Instantiate("WinPopup", scene);
    EXPECT_EQ(popup.FindByPath("Panel/FrontButton"), nullptr);  // the include names the child
    // The label has size 24 with the good folder alone. The included button is also looked up
    // through both folders, so a front version reaches the popups that include it.
    EXPECT_EQ(popup.FindByPath("Panel/Continue/Label")->GetComponent<Label>()->size, 30);
    GameObject& button = layered->Instantiate("ui/Button", scene);
    EXPECT_EQ(button.Name(), "FrontButton(Clone)");
    // The listing merges the folders: "ui/Button" can be found in both and appears once. Names
    // come sorted, with their subfolder and without the extension.
    EXPECT_EQ(layered->List("templates", ".yaml"),
              (std::vector<std::string>{"WinPopup", "ui/Button", "ui/ResultPopup"}));

    // The catalogue of the game puts the source tree's folder last.
    Assets game({Fixtures + "/front"});
    EXPECT_EQ(game.SearchPath().back(), std::filesystem::path(RAILHEAD_SOURCE_ASSETS));
}

TEST_F(AssetsFixture, StringTablesFallBackToTheFirstLanguage) {
    auto& strings = assets->Strings();
    ASSERT_EQ(strings.AvailableLocales().size(), 3u);
    EXPECT_EQ(strings.AvailableLocales()[0].name, "English");
    EXPECT_EQ(strings.AvailableLocales()[1].name, "German");
    EXPECT_EQ(strings.AvailableLocales()[2].name, "Portuguese (Brazil)");

    strings.SelectLocale("de");
    EXPECT_EQ(strings.SelectedLocale()->code, "de");
    EXPECT_EQ(strings.Get("Main", "PLAY"), "Spielen");
    // The German table lacks this entry, so the text comes from English, the first language.
    // HasEntry counts such a fallback as present.
    EXPECT_EQ(strings.Get("Main", "QUIT"), "Quit");
    EXPECT_TRUE(strings.HasEntry("Main", "QUIT"));
    EXPECT_FALSE(strings.HasEntry("Main", "NOPE"));
    // A missing entry gives a readable text naming entry and table, so a caller can display it
    // without handling an error.
    EXPECT_EQ(strings.Get("Main", "NOPE"), "No translation found for 'NOPE' in Main");
    EXPECT_TRUE(strings.HasTable("Main"));
    EXPECT_FALSE(strings.HasTable("Other"));

    // An unknown code clears the selection and does not keep German; lookups then use the first
    // language.
    strings.SelectLocale("xx");
    EXPECT_EQ(strings.SelectedLocale(), nullptr);
    EXPECT_EQ(strings.Get("Main", "PLAY"), "Play");

    struct Case {
        std::string_view system, selected;
    };
    // The cases are a region without its own table, an underscore as separator, another region of
    // the same language, and a language that is not available, which ends at the first one.
    for (auto [system, selected] :
         {Case{"de-AT", "de"}, {"pt_BR", "pt-BR"}, {"pt-PT", "pt-BR"}, {"ja-JP", "en"}}) {
        SCOPED_TRACE(system);
        strings.SelectDefault(system);
        EXPECT_EQ(strings.SelectedLocale()->code, selected);
    }
}

TEST_F(AssetsFixture, CheckingEveryAssetBuildsWithoutWakingAndStopsAtTheFirstFault) {
    EXPECT_EQ(assets->CheckAll(world), 9u);  // a scene, 3 templates, a config, a sheet, 3 locale files
    for (auto* probe : world.FindAll<Probe>(true)) EXPECT_FALSE(probe->awake);
    // The objects built for the check are still in the world after it returns, and this frame
    // removes them.
    world.Frame(0.016);
    EXPECT_TRUE(world.FindAll<Probe>(true).empty());

    auto faulty = Assets::FromFolders({Fixtures + "/faulty"});
    try {
        faulty->CheckAll(world);
        ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
        // The folder also contains faulty templates, so getting the scene's error shows that
        // scenes are checked first.
        EXPECT_TRUE(error.File().ends_with("scenes/Dangling.yaml")) << error.what();
    }
}

TEST(AssetErrors, AFaultyAssetIsOneErrorWithFileLineAndField) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Scene& scene = world.CreateScene("Faulty");
    auto assets = Assets::FromFolders({Fixtures + "/faulty"});
    // Each helper returns a function, which postpones the load until the loop can catch its error.
    // The name is captured by value because the parameter is gone by then; the catalogue and the
    // scene outlive the calls and are captured by reference.
    auto templateOf = [&](std::string name) { return [&, name] { assets->Instantiate(name, scene); }; };
    auto configOf = [&](std::string name) { return [&, name] { assets->Load<UpgradesConfig>(name); }; };
    struct Case {
        std::function<void()> load;
        std::string_view file;
        // Counted from 1. Zero, with an empty field, means that the file itself was not found and
        // there is no place in it to point to.
        int line;
        std::string_view field, message;
    };
    const Case cases[] = {
        {templateOf("UnknownComponent"), "templates/UnknownComponent.yaml", 4, "components.Nope",
         "unknown component 'Nope'"},
        {templateOf("UnknownField"), "templates/UnknownField.yaml", 5, "Label.txt",
         "assets_test::Label has no field 'txt'"},
        {templateOf("WrongType"), "templates/WrongType.yaml", 3, "Label.size",
         "expected a whole number, not 'big'"},
        {templateOf("Dangling"), "templates/Dangling.yaml", 4, "ResultPopup._title",
         "no object at 'Panel/Nowhere'"},
        {templateOf("NoComponentThere"), "templates/NoComponentThere.yaml", 3, "FixtureButton._label",
         "'.' has no assets_test::Label"},
        {templateOf("UnknownInclude"), "templates/UnknownInclude.yaml", 4, "include",
         "no template 'ui/Nothing'"},
        {templateOf("SelfInclude"), "templates/SelfInclude.yaml", 1, "include",
         "'SelfInclude' includes itself"},
        {templateOf("BadSetPath"), "templates/BadSetPath.yaml", 5, "set.B/C", "no child 'B/C' to set"},
        {templateOf("UnknownKey"), "templates/UnknownKey.yaml", 2, "colour",
         "unknown key 'colour' of an object"},
        {templateOf("IncludesFaulty"), "templates/UnknownKey.yaml", 2, "colour", "unknown key 'colour'"},
        {templateOf("UnknownSpawn"), "templates/UnknownSpawn.yaml", 3, "Probe.spawn", "no template 'Nope'"},
        {templateOf("BadPosition"), "templates/BadPosition.yaml", 4, "position",
         "expected a list of 3 numbers"},
        {templateOf("Missing"), "templates/Missing.yaml", 0, "", "no template 'Missing'"},
        {[&] { assets->BuildScene(world.CreateScene("Dangling")); }, "scenes/Dangling.yaml", 4, "Probe.stage",
         "no object at 'Canvas/Play'"},
        {configOf("Short"), "sheets/Short.csv", 3, "kind", "the row has 3 cells, the header 5"},
        {configOf("BadCell"), "sheets/BadCell.csv", 3, "upgrades.level[1]",
         "expected a whole number, not 'two'"},
        {configOf("BadEnum"), "sheets/BadEnum.csv", 2, "upgrades.kind[0]", "'Forever' is no"},
        {configOf("NoEffect"), "sheets/NoEffect.csv", 1, "upgrades.effect",
         "the sheet has no column 'effect'"},
        {configOf("NoSheet"), "config/NoSheet.yaml", 2, "upgrades", "no sheet 'Nothing'"},
        {configOf("WrongType"), "config/WrongType.yaml", 2, "maxLevel", "expected a whole number, not 'ten'"},
        {configOf("Absent"), "config/Absent.yaml", 0, "", "no such file"},
    };
    for (const auto& [load, file, line, field, message] : cases) {
        SCOPED_TRACE(file);
        try {
            load();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const AssetError& error) {
            // Just the end is compared because the reported path begins with the fixture folder,
            // which depends on the machine.
            EXPECT_TRUE(error.File().ends_with(file)) << error.File();
            EXPECT_EQ(error.Line(), line);
            EXPECT_EQ(error.Field(), field);
            // A part of the message is enough, so the wording around it may change without
            // breaking the case.
            EXPECT_NE(error.Message().find(message), std::string::npos) << error.what();
        }
    }
    // A failed build leaves nothing behind.
    EXPECT_TRUE(scene.Roots().empty());
    // Created after the check for an empty scene, which it would otherwise spoil.
    GameObject& parent = scene.CreateObject("Parent");
    EXPECT_THROW(assets->Instantiate("Dangling", parent), AssetError);
    // A failed build below an existing object takes back its own partial tree and leaves the
    // parent in place.
    EXPECT_EQ(parent.ChildCount(), 0u);
}

}  // namespace assets_test
