/*
 * Steps a simulated world frame by frame and checks the track's outlines, the danger overlay and
 * the distance markers against the state of the run. Overlay components are built by hand:
 * SetFields fills their fields from a line of YAML, then the container injects them, both while
 * the world's wake is held. The tests then steer the run through its stats, where RailVehicleSpeed
 * moves the train, and loop over frames until the state they wait for appears or the world clock
 * reaches a limit.
 */
#include "engine/render/AuthoringOutlines.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MapOverlays/DangerCanvas.h"
#include "game/MapOverlays/DistanceMarkerCanvas.h"
#include "game/WorldFixture.h"

#include <algorithm>
#include <map>

namespace {

using worldtest::WorldFixture;

/// Sets a component's fields as a scene file would, its references naming the given objects.
template <typename T>
void SetFields(T& component, std::string_view yaml, std::map<std::string, engine::GameObject*> objects) {
    // Resolves a reference by its plain name: the scalar `Danger` gives the object stored under
    // that key, and a name that is not in the map throws std::out_of_range. It keeps a reference
    // to the map, so the map must outlive it.
    struct Context : engine::assets::ReadContext {
        std::map<std::string, engine::GameObject*>& objects;
        explicit Context(std::map<std::string, engine::GameObject*>& named) : objects(named) {}
        engine::GameObject& ResolveObject(const engine::assets::DataNode& path) override {
            return *objects.at(path.scalar);
        }
    } context(objects);
    engine::assets::ReadFields(engine::assets::ParseYaml(yaml, "test"), component, context);
}

bool Near(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-3f; }
// Compares the channels exactly and leaves alpha out, so lines that differ only in opacity count
// as the same colour.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

struct OutlineFixture : WorldFixture {
    void SetUp() override {
        // Set before Start, so the run begins with a speed of zero.
        stats[game::StatAggregatorId::RailVehicleSpeed].Set(0.0);
        Start();
    }
};

TEST_F(OutlineFixture, OutlinesShowTheTilesTheRailCurvesAndTheJointsOfTheTrack) {
    const auto canvas = engine::CollectOutlines(world);
    const auto& lines = canvas.Lines();
    auto count = [&](auto&& match) { return std::count_if(lines.begin(), lines.end(), match); };
    // Every tile has a wire cube: red over the crystal at (4, 4), green over free grass.
    const engine::Color red(1, 0, 0, 1), green(0, 1, 0, 1), magenta(1, 0, 1, 1), white(1, 1, 1, 1);
    // The cube's first corner lies 0.45 before the tile on x and z, 4 - 0.45 = 3.55, which singles
    // out the tile at (4, 4) among other red lines.
    EXPECT_EQ(count([&](auto& line) {
                  return Same(line.color, red) && Near(line.points[0], {3.55f, 0.05f, 3.55f});
              }),
              1);
    // Ten points mark a tile's cube, so green lines of another length are not counted. The bound
    // is a minimum, so more free grass does not break it.
    EXPECT_GE(count([&](auto& line) { return Same(line.color, green) && line.points.size() == 10; }), 400);
    // Eight authored rails, each with its control lines and a 21-point curve.
    EXPECT_EQ(count([&](auto& line) { return Same(line.color, white) && line.points.size() == 3; }), 8);
    EXPECT_EQ(count([&](auto& line) { return Same(line.color, magenta) && line.points.size() == 21; }), 8);
    // The seven joints of the track are lines of no length: the pieces meet.
    EXPECT_EQ(count([&](auto& line) {
                  // Eight rails in a row have 8 - 1 = 7 joints. A gap of a thousandth or more
                  // between two pieces drops that joint from the count.
                  return Same(line.color, magenta) && line.points.size() == 2 &&
                         Near(line.points[0], line.points[1]);
              }),
              7);

    auto shown = engine::ShowOutlines(world, *scene);
    // Each collected line becomes one renderer in the scene, and disposing of the handle must take
    // them all away again.
    EXPECT_EQ(scene->FindAll<engine::LineRenderer>().size(), lines.size());
    shown.Dispose();
    EXPECT_TRUE(scene->FindAll<engine::LineRenderer>().empty());
}

struct OverlayFixture : WorldFixture {
    worldtest::FakeMap map;
    void SetUp() override {
        // The fixture's own member, so the pointer holds for the whole test. The distance of 20
        // puts the finish at row 14 + 20 = 34, which the marker test relies on.
        fakeMap = &map;
        maxDistance = 20;
        Start();
    }
};

TEST_F(OverlayFixture, TheDangerPulseFollowsThePiecesLeftAndStopsWithTheRun) {
    auto& overlay = scene->CreateObject("Danger");
    auto& group = overlay.AddComponent<engine::ui::CanvasGroup>();
    // Starts fully transparent, so that an alpha above zero later can only come from the fade.
    group.alpha = 0.0f;
    auto& fill = overlay.AddChild("Fill");
    fill.SetActive(false);
    game::DangerCanvas* danger = nullptr;
    {
        // Waking is held to the end of this block, so that the component has its fields and
        // injected services first.
        auto hold = world.HoldWake();
        auto& holder = scene->CreateObject("DangerCanvas");
        danger = &holder.AddComponent<game::DangerCanvas>();
        SetFields(*danger, "{_dangerImage: Danger, _dangerFillImage: Fill}",
                  {{"Danger", &overlay}, {"Fill", &fill}});
        container.InjectGameObject(holder);
    }
    world.Frame(1.0 / 60);
    EXPECT_EQ(danger->ShownLevel(), 5);  // five pieces ahead: no pulse
    EXPECT_FALSE(danger->Pulsing());
    EXPECT_FALSE(fill.ActiveSelf());

    // A slow train uses up the pieces one at a time, so the count can be caught at 3. If it never
    // gets there, the loop ends at 5 seconds and the level check below reports it.
    stats[game::StatAggregatorId::RailVehicleSpeed].Set(1.0);
    while (danger->ShownLevel() != 3 && world.Clock().Time() < 5) world.Frame(1.0 / 60);
    EXPECT_TRUE(danger->Pulsing());
    EXPECT_TRUE(fill.ActiveSelf());
    Run(0.5);  // the same count: the pulse runs on and the overlay fades in
    EXPECT_EQ(danger->ShownLevel(), 3);
    EXPECT_GT(group.alpha, 0.0f);

    // Fast enough to run off the laid track. The limit of 10 seconds counts from the start of the
    // world, not from this line.
    stats[game::StatAggregatorId::RailVehicleSpeed].Set(20.0);
    while (progression.died == 0 && world.Clock().Time() < 10) world.Frame(1.0 / 60);
    EXPECT_EQ(danger->ShownLevel(), 0);  // the engine went past the open end: the count stopped at 0

    // The crash announced the loss: the overlay is gone.
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_FALSE(danger->Pulsing());
}

TEST(DistanceMarkerView, LabelsAHundredMilesARowRoundedDown) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    auto& object = world.CreateScene("Test").CreateObject("Marker");
    auto& text = object.AddComponent<engine::ui::Text>();
    auto& marker = object.AddComponent<game::DistanceMarkerView>();
    marker.SetLabel(&text);
    struct Case {
        double distance;
        const char* label;
    };
    // The miles are cut, not rounded to the nearest: 0.019 * 100 = 1.9 reads 1.
    for (auto [distance, label] :
         {Case{5, " 500 mi -"}, {6.37, " 637 mi -"}, {0, " 0 mi -"}, {0.019, " 1 mi -"}}) {
        marker.SetDistance(distance);
        EXPECT_EQ(text.text, label);
    }
}

TEST_F(OverlayFixture, DistanceMarkersStandEveryFiveRowsToTheFinishAndOneFollowsTheTrain) {
    auto& canvasObject = scene->CreateObject("Hud");
    canvasObject.AddComponent<engine::ui::Canvas>();
    auto& area = engine::ui::CreateElement(canvasObject, "Markers");
    area.Stretch();
    auto& trainMarker = engine::ui::CreateElement(area.Owner(), "Train");
    auto& label = engine::ui::CreateElement(trainMarker.Owner(), "Label");
    auto& text = label.Owner().AddComponent<engine::ui::Text>();
    auto& view = trainMarker.Owner().AddComponent<game::DistanceMarkerView>();
    view.SetLabel(&text);
    game::DistanceMarkerCanvas* markers = nullptr;
    {
        auto hold = world.HoldWake();
        markers = &canvasObject.AddComponent<game::DistanceMarkerCanvas>();
        SetFields(*markers, "{_markersArea: area, _view: train}",
                  {{"area", &area.Owner()}, {"train", &trainMarker.Owner()}});
        container.InjectGameObject(canvasObject);
    }
    world.Frame(1.0 / 60);
    std::vector<int> rows;
    std::vector<std::string> labels;
    for (const auto& marker : markers->Markers()) {
        rows.push_back(marker.Distance);
        labels.push_back(marker.View->Label());
    }
    // Markers start at row 14, where the start area ends, and step by 5 up to and including the
    // finish. Labels count from row 14 too: (19 - 14) * 100 = 500.
    EXPECT_EQ(rows, (std::vector<int>{14, 19, 24, 29, 34}));
    EXPECT_EQ(labels,
              (std::vector<std::string>{" 0 mi -", " 500 mi -", " 1000 mi -", " 1500 mi -", " 2000 mi -"}));
    EXPECT_FALSE(trainMarker.Owner().ActiveSelf());  // the engine is still in the start area

    // Lay track to row 21 and let the train run past the start area.
    stats[game::StatAggregatorId::RailPieceCount].Set(12);
    while (Prompt().IsShown()) Prompt().Press(game::RailDirectionOptions::Straight);
    // The train speeds up only after the track is laid, so that it has rails to run on beyond the
    // start area.
    stats[game::StatAggregatorId::RailVehicleSpeed].Set(2.0);
    while (EnginePosition().z < 16.0f && world.Clock().Time() < 10) world.Frame(1.0 / 60);
    EXPECT_TRUE(trainMarker.Owner().ActiveSelf());
    // Measured from row 14 and cut like the label: z = 16.035 gives 203. No frame may run between
    // reading the position and the label, because the train keeps moving.
    const long long miles = static_cast<long long>((EnginePosition().z - 14.0f) * 100.0f);
    EXPECT_EQ(view.Label(), " " + std::to_string(miles) + " mi -");
}

}  // namespace
