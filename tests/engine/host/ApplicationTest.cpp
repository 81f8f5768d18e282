/*
 * Checks how settings are read from YAML and how an application behaves from start to end: its
 * focus and pause events, its closing, and the lifetime of its data folder and resource catalogue.
 * The fixture builds each application over a temporary folder with a simulated clock and collects
 * the world's events as words. Tests call the application's methods directly, with no window, and
 * compare the words in order.
 */
#include "engine/assets/Assets.h"
#include "engine/host/Application.h"
#include "engine/host/Settings.h"
#include "engine/host/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(Settings, TheShippedSettingsNameTheGameAsItsServicesKnowIt) {
    const auto settings = engine::Settings::Load(engine::BuiltInAssetsDir() / "settings.yaml");
    EXPECT_EQ(settings.Company(), "Quenbry");
    EXPECT_EQ(settings.Product(), "Railhead");
    EXPECT_EQ(settings.Identifier(), "com.quenbry.railhead");
    EXPECT_EQ(settings.Version(), "1.0.0");
    EXPECT_EQ(settings.Platform(), "Android");
    EXPECT_EQ(settings.Find("ping"), "127.0.0.1");
    for (const char* link : {"links.store", "links.feedbackMail", "links.social"}) {
        SCOPED_TRACE(link);
        const auto address = settings.Find(link);
        // This has to be an ASSERT: the next line dereferences the optional, so the test must stop
        // when the key is missing.
        ASSERT_TRUE(address);
        EXPECT_NE(address->find("example.com"), std::string::npos) << *address;
    }
}

TEST(Settings, AMistakeNamesTheFileAndLine) {
    TempFolder folder;
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before Load reads it. The bracket that never closes makes the YAML invalid.
    std::ofstream(folder / "settings.yaml") << "company: Quenbry\nlinks:\n  store: [unclosed\n";
    try {
        engine::Settings::Load(folder / "settings.yaml");
        ADD_FAILURE() << "a broken file was read";
    } catch (const std::runtime_error& error) {
        // Only the path and the colon after it are checked, not the line number that follows.
        EXPECT_NE(std::string(error.what()).find((folder / "settings.yaml").string() + ":"),
                  std::string::npos)
            << error.what();
    }
    const auto settings = engine::Settings::Load(engine::BuiltInAssetsDir() / "settings.yaml");
    // A missing key gives an empty optional from Find but an exception from Get.
    EXPECT_FALSE(settings.Find("links.missing"));
    EXPECT_THROW(settings.Get("links.missing"), std::runtime_error);
}

struct ApplicationFixture : testing::Test {
    // Member order matters. Make() reads the folder while the fixture is still being constructed,
    // so the folder comes first. The subscription comes last and is therefore destroyed first,
    // while the world and the events it refers to still exist.
    TempFolder folder;
    std::unique_ptr<engine::Application> application = Make();
    std::vector<std::string> events;
    engine::Disposable listening = application->World().OnAppEvents(
        {[this](bool focus) { events.push_back(focus ? "focus" : "blur"); },
         [this](bool paused) { events.push_back(paused ? "pause" : "resume"); },
         [this] { events.push_back("quit"); }});

    std::unique_ptr<engine::Application> Make() {
        engine::Options options;
        options.dataDir = folder / "data";
        options.assetDirs = {engine::BuiltInAssetsDir()};
        options.seed = 5;
        return std::make_unique<engine::Application>(options,
                                                     std::make_shared<engine::SimulatedWallClock>(0));
    }
};

TEST_F(ApplicationFixture, AWindowsFocusIsPassedOnOnlyWhileTheGameIsInTheForeground) {
    // Seven calls give six events: blur, nothing for the repeat, focus, then blur and pause
    // together, nothing while in the background, resume and focus together, and nothing for the
    // final repeat.
    application->SetFocus(false);
    application->SetFocus(false);
    application->SetFocus(true);
    application->GoToBackground();    // focus lost, then paused
    application->SetFocus(true);      // a minimised window's focus means nothing
    application->ComeToForeground();  // resumed, then focus
    application->SetFocus(true);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "focus", "blur", "pause", "resume", "focus"}));
}

TEST_F(ApplicationFixture, ClosingGoesToTheBackgroundAndQuitsOnce) {
    application->Close();
    // The second call must add nothing to the three events of the first.
    application->Close();
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_TRUE(application->Finished());
}

TEST_F(ApplicationFixture, StartsWithTheDataFolderMadeAndTheCatalogueInUseUntilItEnds) {
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data"));
    EXPECT_EQ(application->Seed(), 5u);
    ASSERT_TRUE(engine::resources::Available());
    // The global catalogue has to be this application's own object, not merely an equal one.
    EXPECT_EQ(&engine::resources::Current(), &application->Assets());

    application->World().LoadScene("Entry", engine::LoadMode::Single);
    application->Frame(1.0 / 60, false);
    ASSERT_TRUE(application->World().ActiveScene());
    EXPECT_EQ(application->World().ActiveScene()->Name(), "Entry");

    // The subscription belongs to the world, so it is ended before reset() destroys the
    // application that holds that world.
    listening.Dispose();
    application.reset();
    EXPECT_FALSE(engine::resources::Available());
}

}  // namespace
