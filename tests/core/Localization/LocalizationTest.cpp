/*
 * Runs the localization code against small locale files written to a temporary folder, and checks
 * which language gets selected, what is saved and which warnings are logged. The fixture installs
 * its assets, its world and a log listener in program-wide places that the code under test reads,
 * and its destructor takes them out again. Tests may rewrite a locale file, but only before the
 * strings are first used.
 */
#include "core/FakeAppStateHandler.h"
#include "core/Localization/LocalizationService.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/Localization/QuenbryLocalizeStringEvent.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/tasks/Time.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

// Stands in for the saved setting. The field is public so that a test can both seed the choice and
// read back what was stored, and an empty optional means that nothing was saved.
class MemoryLanguage final : public core::ILanguageRepository {
public:
    std::optional<std::string> GetLanguage() const override { return saved; }
    void SaveLanguage(std::string_view languageId) override { saved = std::string(languageId); }
    std::optional<std::string> saved;
};

class LocalizationTest : public testing::Test {
protected:
    LocalizationTest() {
        Write("locales/locales.yaml", "locales: [en, de]\n");
        // `ONLY_EN` is left out of the German table on purpose, so that a lookup in German has to
        // fall back to English.
        Write("locales/en/Main.yaml", "GENERIC_MAX: Max\nONLY_EN: Only English\n");
        Write("locales/de/Main.yaml", "GENERIC_MAX: Maximal\n");
        _assets = engine::Assets::FromFolders({_folder});
        engine::resources::Use(_assets.get());
        core::GameSceneHelper::Use(world, time);
        // Only warnings are kept. The listener that was there before is held for the destructor,
        // which puts it back.
        _previous = engine::log::SetListener([this](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Warning) warnings.emplace_back(line);
        });
    }
    ~LocalizationTest() override {
        // The listener goes first because it captures `this`. The assets pointer is cleared while
        // `_assets` is still alive, since members are destroyed only after this body has run.
        engine::log::SetListener(std::move(_previous));
        core::GameSceneHelper::Reset();
        engine::resources::Use(nullptr);
        std::filesystem::remove_all(_folder);
    }
    void Write(const std::string& relative, std::string_view text) {
        // An output stream does not create folders, so the parent has to exist first. The stream
        // is a temporary that closes at the end of its statement, so the text is on disk when
        // `Write` returns.
        std::filesystem::create_directories((_folder / relative).parent_path());
        std::ofstream(_folder / relative) << text;
    }
    engine::Localization& Strings() { return _assets->Strings(); }

    std::vector<std::string> warnings;
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    core::testing::FakeAppStateHandler restarts;

private:
    // The random suffix keeps test processes that run side by side from writing to, or removing,
    // each other's folder.
    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("railhead-locale-" + std::to_string(std::random_device{}()));
    std::unique_ptr<engine::Assets> _assets;
    engine::log::Listener _previous;
};

TEST_F(LocalizationTest, ASavedLanguageWinsAndWithoutOneTheDevicesOrTheFirstIsUsed) {
    MemoryLanguage saved;
    saved.saved = "de";
    // The service is a temporary and is gone after this line. The selection outlives it because it
    // is held by the assets' strings.
    core::LocalizationService(saved, restarts).Initialize();
    EXPECT_EQ(Strings().SelectedLocale()->code, "de");
    EXPECT_EQ(core::QuenbryLocalization::Get(core::Keys::Max, core::QuenbryLocalization::DefaultTable),
              "Maximal");

    MemoryLanguage none;
    none.saved = "";
    core::LocalizationService(none, restarts).Initialize();
    // The result depends on the machine that runs the test, so only the presence of a selection is
    // checked.
    EXPECT_NE(Strings().SelectedLocale(), nullptr) << "the device's language, or the first";
}

TEST_F(LocalizationTest, TheDevicesLanguageTakesTheFirstLanguageWhoseNameHasItElseTheFirst) {
    Write("locales/locales.yaml", "locales: [de, en, pt-BR, pt-PT]\n");  // before the list is read
    struct Case {
        std::string_view device, code;
    };
    // "Portuguese" fits both pt-BR and pt-PT and takes pt-BR, which is listed first. "english"
    // differs from the language's name in case only, yet matches nothing and ends at de, the first
    // in the list, as "Klingon" does.
    for (auto [device, code] : {Case{"English", "en"},
                                {"Portuguese", "pt-BR"},
                                {"German", "de"},
                                {"english", "de"},
                                {"Klingon", "de"}}) {
        SCOPED_TRACE(device);
        core::SelectDeviceLanguage(Strings(), device);
        ASSERT_NE(Strings().SelectedLocale(), nullptr);
        EXPECT_EQ(Strings().SelectedLocale()->code, code);
    }
}

TEST_F(LocalizationTest, ChangingTheLanguageSavesItSelectsItAndRestarts) {
    MemoryLanguage saved;
    core::LocalizationService service(saved, restarts);
    service.Initialize();
    service.ChangeLanguage("de");
    EXPECT_EQ(saved.saved, "de");
    EXPECT_EQ(Strings().SelectedLocale()->code, "de");
    EXPECT_EQ(restarts.restarts, 1);
    // The scene change shows after a frame of the world that the fixture handed to
    // `GameSceneHelper`.
    world.Frame(1.0 / 60.0);
    ASSERT_NE(world.ActiveScene(), nullptr);
    EXPECT_EQ(world.ActiveScene()->Name(), "Entry");  // the game starts again from the entry scene
}

TEST_F(LocalizationTest, KeyExistsWarnsNamingWhatIsMissing) {
    using core::QuenbryLocalization::KeyExists;
    EXPECT_TRUE(KeyExists("GENERIC_MAX", "Main"));
    EXPECT_TRUE(KeyExists(engine::LocalizedString{"Main", "ONLY_EN"}, "Main"));
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(KeyExists("NOPE", "Main"));
    EXPECT_FALSE(KeyExists("GENERIC_MAX", "Other"));
    // Comparing the whole list also proves that each failed lookup gives a single warning: with an
    // unknown table only the table is named, not the key.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Key 'NOPE' not found in table 'Main'.",
                                                  "Table 'Other' not found."}));
}

}  // namespace

namespace {

TEST_F(LocalizationTest, ASceneTextIsFilledOnceAndAMissingKeyKeepsTheAuthoredText) {
    auto& scene = world.CreateScene("Menu");
    auto make = [&](std::string entry) -> engine::ui::Text& {
        auto& object = scene.CreateObject("Label " + entry);
        // The object stays inactive until its key is set. Activating it last means the component
        // first wakes with the key in place.
        object.SetActive(false);
        auto& text = object.AddComponent<engine::ui::Text>();
        text.text = "authored";
        object.AddComponent<core::QuenbryLocalizeStringEvent>()._key = {"Main", std::move(entry)};
        object.SetActive(true);
        return text;
    };
    Strings().SelectLocale("de");
    EXPECT_EQ(make("GENERIC_MAX").text, "Maximal");
    EXPECT_EQ(make("ONLY_EN").text, "Only English");  // the fallback language
    EXPECT_EQ(make("MISSING").text, "authored");
    // The list is not cleared between labels, so this is the total for all three.
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
