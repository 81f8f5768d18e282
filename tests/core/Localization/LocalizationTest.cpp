#include "core/Localization/LocalizationService.h"
#include "core/Localization/QuenbryLocalization.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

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
        Write("locales/en/Main.yaml", "GENERIC_MAX: Max\nONLY_EN: Only English\n");
        Write("locales/de/Main.yaml", "GENERIC_MAX: Maximal\n");
        _assets = engine::Assets::FromFolders({_folder});
        engine::resources::Use(_assets.get());
        _previous = engine::log::SetListener([this](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Warning) warnings.emplace_back(line);
        });
    }
    ~LocalizationTest() override {
        engine::log::SetListener(std::move(_previous));
        engine::resources::Use(nullptr);
        std::filesystem::remove_all(_folder);
    }
    void Write(const std::string& relative, std::string_view text) {
        std::filesystem::create_directories((_folder / relative).parent_path());
        std::ofstream(_folder / relative) << text;
    }
    engine::Localization& Strings() { return _assets->Strings(); }

    std::vector<std::string> warnings;

private:
    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("railhead-locale-" + std::to_string(std::random_device{}()));
    std::unique_ptr<engine::Assets> _assets;
    engine::log::Listener _previous;
};

TEST_F(LocalizationTest, ASavedLanguageWinsAndWithoutOneTheDevicesOrTheFirstIsUsed) {
    MemoryLanguage saved;
    saved.saved = "de";
    core::LocalizationService(saved, Strings()).Initialize();
    EXPECT_EQ(Strings().SelectedLocale()->code, "de");
    EXPECT_EQ(core::QuenbryLocalization::Get(core::Keys::Max, core::QuenbryLocalization::DefaultTable),
              "Maximal");

    MemoryLanguage none;
    none.saved = "";
    core::LocalizationService(none, Strings()).Initialize();
    ASSERT_NE(Strings().SelectedLocale(), nullptr);
    Strings().SelectDefault("fr-FR");  // a device language that is not shipped
    EXPECT_EQ(Strings().SelectedLocale()->code, "en");
}

TEST_F(LocalizationTest, ChangingTheLanguageSavesItSelectsItAndRestarts) {
    MemoryLanguage saved;
    int restarts = 0;
    core::LocalizationService service(saved, Strings(), [&] { ++restarts; });
    service.Initialize();
    service.ChangeLanguage("de");
    EXPECT_EQ(saved.saved, "de");
    EXPECT_EQ(Strings().SelectedLocale()->code, "de");
    EXPECT_EQ(restarts, 1);
}

TEST_F(LocalizationTest, KeyExistsWarnsNamingWhatIsMissing) {
    using core::QuenbryLocalization::KeyExists;
    EXPECT_TRUE(KeyExists("GENERIC_MAX", "Main"));
    EXPECT_TRUE(KeyExists(engine::LocalizedString{"Main", "ONLY_EN"}, "Main"));
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(KeyExists("NOPE", "Main"));
    EXPECT_FALSE(KeyExists("GENERIC_MAX", "Other"));
    EXPECT_EQ(warnings, (std::vector<std::string>{"Key 'NOPE' not found in table 'Main'.",
                                                  "Table 'Other' not found."}));
}

}  // namespace
