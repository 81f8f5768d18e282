/*
 * Checks that models, effects and mesh settings written as YAML arrive in the engine as written.
 * Each test writes its files into a temporary folder of its own, opens that folder as assets, and
 * then loads by name. Models go through the library and its file source, templates through
 * instantiation into a scene. A faulty file is checked by catching the log line it causes.
 */
#include "engine/assets/Assets.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Particles.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using namespace engine;

// The random number in the name keeps test runs going on side by side out of each other's files.
// The folder is removed before use and again at the end, even when an assertion leaves the test
// early.
struct DataFolder {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("railhead-render-data-" + std::to_string(std::random_device{}()));
    DataFolder() { std::filesystem::remove_all(root); }
    ~DataFolder() { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read straight after.
        std::ofstream(root / relative) << text;
    }
};

TEST(RenderData, ModelsAreReadFromTheirFilesAndAFaultNamesFileAndLine) {
    DataFolder folder;
    folder.Write("models/Rock.yaml",
                 "# a stone to mine\n"
                 "primitives:\n"
                 "  - {shape: Sphere, color: \"#808080\", scale: [1, 0.7, 1]}\n"
                 "  - {shape: Arc, radius: 2, arc: 90, section: [0.2, 0.1]}\n");
    folder.Write("models/Broken.yaml",
                 "primitives:\n"
                 "  - shape: Box\n"
                 "    colour: red\n");
    auto assets = Assets::FromFolders({folder.root});
    ModelLibrary library;
    library.SetSource(ModelFiles(*assets));

    auto rock = library.Find("Rock");
    ASSERT_TRUE(rock);
    EXPECT_GT(rock->TriangleCount(), 20u);
    // Hex 80 is 128, and a colour written without alpha is opaque. The first vertex belongs to the
    // sphere, as it is listed first.
    EXPECT_EQ(rock->Vertices().front().color, glm::u8vec4(128, 128, 128, 255));

    std::string logged;
    // The listener holds a reference to the local `logged`, so the previous one must be put back
    // before this scope ends; nothing in between may return early.
    auto previous = log::SetListener([&](log::Level, std::string_view line) { logged += line; });
    EXPECT_FALSE(library.Find("Broken"));
    log::SetListener(previous);
    // The key `colour` stands on the third line and is not the known `color`; an unknown key is
    // refused, and the model with it, instead of being skipped.
    EXPECT_NE(logged.find("Broken.yaml:3"), std::string::npos) << logged;
    EXPECT_NE(logged.find("colour"), std::string::npos) << logged;
}

TEST(RenderData, EffectsAndMeshesAreSetUpFromTemplates) {
    DataFolder folder;
    folder.Write("templates/Sparks.yaml",
                 "name: Sparks\n"
                 "components:\n"
                 "  MeshRenderer: {model: Rock, castShadows: false}\n"
                 "  ParticleSystem:\n"
                 "    startSize: 0.2\n"
                 "    startSpeed: {min: 1, max: 3}\n"
                 "    startColor: \"#FFCC00\"\n"
                 "    bursts: [{count: 12}]\n"
                 "    rateOverTime: 0\n"
                 "    shape: Sphere\n");
    auto assets = Assets::FromFolders({folder.root});
    World world(std::make_shared<SimulatedWallClock>(0), 1);
    auto& sparks = assets->Instantiate("Sparks", world.CreateScene("Main"));
    auto* mesh = sparks.GetComponent<MeshRenderer>();
    auto* particles = sparks.GetComponent<ParticleSystem>();
    ASSERT_TRUE(mesh && particles);
    EXPECT_EQ(mesh->model, "Rock");
    EXPECT_FALSE(mesh->castShadows);
    EXPECT_FLOAT_EQ(particles->startSize.min, 0.2f);
    // A plain number fills both ends of the range, so 0.2 means from 0.2 to 0.2, while startSpeed
    // names its ends.
    EXPECT_FLOAT_EQ(particles->startSize.max, 0.2f);
    EXPECT_FLOAT_EQ(particles->startSpeed.max, 3.0f);
    // Hex CC is 204, and 204 / 255 = 0.8.
    EXPECT_EQ(particles->startColor.min, Color(1.0f, 0.8f, 0.0f));
    EXPECT_EQ(particles->shape, EmitterShape::Sphere);
    world.Frame(0.05);
    // The rate is 0, so these are the burst of 12 alone.
    EXPECT_EQ(particles->Simulation().Particles().size(), 12u);  // played on waking
}

}  // namespace
