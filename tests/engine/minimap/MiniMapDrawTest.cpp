// The round minimap and the world map, read back from an offscreen frame: the
// picture from above, markers that follow and turn, markers that go, clipping
// to the circle, and the world map's marked start points.
#include <cmath>
#include <string>

#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapMarker.h"
#include "engine/minimap/MiniMapView.h"
#include "engine/minimap/WorldMap.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/ui/UITestSupport.h"

namespace uitest {
namespace {

using engine::minimap::MarkerShape;
using engine::minimap::MiniMap;
using engine::minimap::MiniMapMarker;
using engine::minimap::MiniMapView;
using engine::minimap::WorldMap;

const glm::ivec4 Green{0, 255, 0, 255};
const glm::ivec4 Red{255, 0, 0, 255};
const glm::ivec4 Blue{0, 0, 255, 255};
const glm::ivec4 Black{0, 0, 0, 255};
// The view: a 100 x 100 circle in the middle of the 200 x 120 frame, 50 world units across its radius.
const glm::vec2 Middle{100.0f, 60.0f};
constexpr float ViewRadius = 50.0f;
constexpr float WorldRadius = 50.0f;

MiniMapMarker* AddMarker(Node* node, MarkerShape shape, glm::vec4 color, float size) {
    auto* m = node->AddComponent<MiniMapMarker>();
    m->shape = shape;
    m->color = color;
    m->size = size;
    return m;
}

struct MiniMapFixture : DrawFixture {
    Node* player = nullptr;
    MiniMap* map = nullptr;

    void SetUp() override {
        DrawFixture::SetUp();
        player = engine.world.CreateNode("Hero");
        player->transform.SetPosition({100, 0, 100});
        Node* mapNode = engine.world.CreateNode("MiniMapCamera");
        map = mapNode->AddComponent<MiniMap>();
        map->target = "Hero";
        map->radius = WorldRadius;
        map->renderInterval = 1;
        map->backgroundColor = {0, 1, 0, 1};
        map->textureName = "TestMiniMap";
        map->OnEnable();  // takes the settings above
        Node* canvas = Canvas1to1();
        Node* view = MakeRect(engine, canvas, "MiniMapCircle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                              {ViewRadius * 2, ViewRadius * 2});
        view->AddComponent<MiniMapView>()->map = "TestMiniMap";
    }
    void TearDown() override { RenderTexture::ReleaseNamed("TestMiniMap"); }

    // A node at a world offset from the player's start.
    Node* Animal(glm::vec3 offset) {
        Node* n = engine.world.CreateNode("Animal");
        n->transform.SetPosition(glm::vec3(100, 0, 100) + offset);
        return n;
    }
    // The screen pixel of a world offset from the map's middle (north up, east right).
    static glm::ivec2 At(glm::vec2 eastNorth) {
        glm::vec2 p = Middle + glm::vec2(eastNorth.x, -eastNorth.y) * (ViewRadius / WorldRadius);
        return glm::ivec2(p);
    }
};

TEST_F(MiniMapFixture, ThePictureIsSeenFromAboveWithNorthUp) {
    // A red block north-east of the player, a blue one south-west.
    auto block = [&](glm::vec3 offset, glm::vec4 color) {
        auto* r = Animal(offset)->AddComponent<MeshRenderer>();
        r->size = {10, 2, 10};
        r->material.color = color;
        r->material.lit = false;
    };
    block({25, 0, 25}, {1, 0, 0, 1});
    block({-25, 0, -25}, {0, 0, 1, 1});
    engine::Image frame = Frame();
    Save(frame, "minimap-picture");
    auto ne = At({25, 25}), sw = At({-25, -25}), se = At({25, -25});
    EXPECT_TRUE(Near(Pixel(frame, ne.x, ne.y), Red)) << Pixel(frame, ne.x, ne.y);
    EXPECT_TRUE(Near(Pixel(frame, sw.x, sw.y), Blue)) << Pixel(frame, sw.x, sw.y);
    EXPECT_TRUE(Near(Pixel(frame, se.x, se.y), Green)) << Pixel(frame, se.x, se.y);
    // Outside the circle, in the rect's corner, nothing is drawn.
    EXPECT_TRUE(Near(Pixel(frame, 53, 13), Black)) << Pixel(frame, 53, 13);
}

TEST_F(MiniMapFixture, MarkersFollowTheirNodesAndADestroyedNodesMarkerGoes) {
    Node* animal = Animal({25, 0, 0});
    AddMarker(animal, MarkerShape::Dot, {0, 0, 1, 1}, 8);
    engine::Image frame = Frame();
    auto east = At({25, 0});
    EXPECT_TRUE(Near(Pixel(frame, east.x, east.y), Blue)) << Pixel(frame, east.x, east.y);

    // The animal walks north; then the player walks after it, and the map with it.
    animal->transform.SetPosition({100, 0, 125});
    frame = Frame();
    auto north = At({0, 25});
    EXPECT_TRUE(Near(Pixel(frame, north.x, north.y), Blue)) << Pixel(frame, north.x, north.y);
    EXPECT_TRUE(Near(Pixel(frame, east.x, east.y), Green)) << Pixel(frame, east.x, east.y);
    player->transform.SetPosition({100, 0, 115});
    frame = Frame();
    auto ahead = At({0, 10});
    EXPECT_TRUE(Near(Pixel(frame, ahead.x, ahead.y), Blue)) << Pixel(frame, ahead.x, ahead.y);

    engine.world.Destroy(animal);
    Frame();  // destroyed at the end of this frame
    frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, ahead.x, ahead.y), Green)) << Pixel(frame, ahead.x, ahead.y);
}

struct TurnCase {
    float yaw;            // degrees, clockwise seen from above
    glm::vec2 eastNorth;  // the screen direction of the arrow's tip
};

class ArrowTurns : public MiniMapFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ArrowTurns, TheArrowPointsWhereTheNodeFaces) {
    AddMarker(player, MarkerShape::Arrow, {1, 0, 0, 1}, 24);
    player->transform.SetEulerAngles({0, GetParam().yaw, 0});
    engine::Image frame = Frame();
    Save(frame, "minimap-arrow-" + std::to_string(static_cast<int>(GetParam().yaw)));
    const glm::vec2 d = GetParam().eastNorth;
    auto tip = At(d * 8.0f), tail = At(-d * 8.0f);
    EXPECT_TRUE(Near(Pixel(frame, tip.x, tip.y), Red)) << Pixel(frame, tip.x, tip.y);
    // Behind the middle lies the arrow's notch.
    EXPECT_TRUE(Near(Pixel(frame, tail.x, tail.y), Green)) << Pixel(frame, tail.x, tail.y);
}

INSTANTIATE_TEST_SUITE_P(Headings, ArrowTurns,
                         ::testing::Values(TurnCase{0, {0, 1}}, TurnCase{90, {1, 0}}, TurnCase{180, {0, -1}},
                                           TurnCase{270, {-1, 0}}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.yaw)); });

// A danger is told from a dot by its outline, not by its colour alone: a triangle, apex north.
TEST_F(MiniMapFixture, ATriangleCoversWhatADotDoesNotAndLeavesWhatItCovers) {
    const glm::vec2 dot{-20, 0}, triangle{20, 0};
    AddMarker(Animal({dot.x, 0, dot.y}), MarkerShape::Dot, {0, 0, 1, 1}, 24);
    AddMarker(Animal({triangle.x, 0, triangle.y}), MarkerShape::Triangle, {0, 0, 1, 1}, 24);
    engine::Image frame = Frame();
    Save(frame, "minimap-shapes");
    // Beside the apex a dot is filled and a triangle is not; low in the corner, the other way round.
    const glm::vec2 upperLeft{-6.5f, 6.5f}, lowerLeft{-9.5f, -7.5f};
    for (const auto& [centre, filledHigh] : {std::pair{dot, true}, std::pair{triangle, false}}) {
        auto high = At(centre + upperLeft), low = At(centre + lowerLeft);
        EXPECT_EQ(Near(Pixel(frame, high.x, high.y), Blue), filledHigh) << Pixel(frame, high.x, high.y);
        EXPECT_EQ(Near(Pixel(frame, low.x, low.y), Blue), !filledHigh) << Pixel(frame, low.x, low.y);
    }
    auto apex = At(triangle + glm::vec2(0, 9));
    EXPECT_TRUE(Near(Pixel(frame, apex.x, apex.y), Blue)) << Pixel(frame, apex.x, apex.y);
}

TEST_F(MiniMapFixture, MarkersNotWhollyInsideTheCircleAreLeftOut) {
    // Inside; across the rim; in the square's corner outside the circle.
    AddMarker(Animal({0, 0, -40}), MarkerShape::Dot, {0, 0, 1, 1}, 10);
    AddMarker(Animal({48, 0, 0}), MarkerShape::Dot, {0, 0, 1, 1}, 10);
    AddMarker(Animal({-42, 0, 42}), MarkerShape::Diamond, {0, 0, 1, 1}, 10);
    engine::Image frame = Frame();
    Save(frame, "minimap-clip");
    auto inside = At({0, -40}), rim = At({46, 0}), corner = At({-42, 42});
    EXPECT_TRUE(Near(Pixel(frame, inside.x, inside.y), Blue)) << Pixel(frame, inside.x, inside.y);
    EXPECT_TRUE(Near(Pixel(frame, rim.x, rim.y), Green)) << Pixel(frame, rim.x, rim.y);
    EXPECT_TRUE(Near(Pixel(frame, corner.x, corner.y), Black)) << Pixel(frame, corner.x, corner.y);
}

TEST_F(MiniMapFixture, DrawsEveryNthFrameAndNotAtAllWhileHidden) {
    map->renderInterval = 2;
    std::string drawn;
    for (int i = 0; i < 4; ++i) {
        Frame();
        drawn += std::to_string(renderer->LastFrameStats().cameras);
    }
    EXPECT_EQ(drawn, "1010");
    engine.world.Find("MiniMapCircle")->SetActive(false);
    drawn.clear();
    for (int i = 0; i < 3; ++i) {
        Frame();
        drawn += std::to_string(renderer->LastFrameStats().cameras);
    }
    EXPECT_EQ(drawn, "000");
}

// --- The world map -------------------------------------------------------------------

struct WorldMapFixture : DrawFixture {
    WorldMap* map = nullptr;
    Node* starts = nullptr;

    void SetUp() override {
        DrawFixture::SetUp();
        starts = engine.world.CreateNode("Starts");
        Node* a = engine.world.CreateNode("NorthEast", starts);
        a->transform.SetPosition({750, 5, 750});
        Node* node = engine.world.CreateNode("WorldMapCamera");
        map = node->AddComponent<WorldMap>();
        map->textureName = "TestWorldMap";
        map->textureSize = 100;
        map->backgroundColor = {0, 1, 0, 1};
        map->marks = {{"Starts", MarkerShape::Dot, {1, 0, 0, 1}, 12}};
        map->OnEnable();
        Node* canvas = Canvas1to1();
        // The texture pixel for pixel in the frame's middle: texture (0, 0) is screen (50, 10).
        MakeImage(engine, canvas, "Map", {0, 0}, {100, 100})->renderTexture = "TestWorldMap";
    }
    void TearDown() override { RenderTexture::ReleaseNamed("TestWorldMap"); }
};

TEST_F(WorldMapFixture, MarksTheStartPointsOnceAndAgainWhenAsked) {
    engine::Image frame = Frame();
    Frame();
    frame = Frame();
    Save(frame, "worldmap");
    EXPECT_TRUE(map->Drawn());
    // (750, 750) of a 1000-wide map: three quarters east, three quarters north.
    EXPECT_TRUE(Near(Pixel(frame, 125, 35), Red)) << Pixel(frame, 125, 35);
    EXPECT_TRUE(Near(Pixel(frame, 75, 85), Green)) << Pixel(frame, 75, 85);
    EXPECT_EQ(renderer->LastFrameStats().cameras, 0);

    // A point moved later shows only after a refresh.
    starts->FindChild("NorthEast")->transform.SetPosition({250, 5, 250});
    frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, 125, 35), Red)) << Pixel(frame, 125, 35);
    map->Refresh();
    Frame();
    frame = Frame();
    EXPECT_TRUE(Near(Pixel(frame, 75, 85), Red)) << Pixel(frame, 75, 85);
    EXPECT_TRUE(Near(Pixel(frame, 125, 35), Green)) << Pixel(frame, 125, 35);
}

}  // namespace
}  // namespace uitest
