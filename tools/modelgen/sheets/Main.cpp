// Draws the creatures offscreen for a person to look at:
//   creaturesheets <output folder> [lineup | <Name> <Clip> ...]
// "lineup" (the default) writes lineup.png: every creature side by side on dry ground by a rock,
// seen from three-quarters in front, silhouettes.png, the same as dark shapes against the sky, and
// behind.png, the predator and a wolf from where the follow camera looks.
// A name and a clip write <Name>-<Clip>.png: eight frames of the clip from the side, left to right
// and top to bottom, each posed straight from the clip's keys.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/image/PngWriter.h"
#include "engine/model/Model.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace {

const char* const Creatures[] = {"Hare", "Wolf", "Sabertooth", "Deer", "Mammoth"};
const glm::vec4 Sky{0.66f, 0.78f, 0.91f, 1.0f};
const glm::vec4 DryGround{0.72f, 0.65f, 0.42f, 1.0f};  // #B8A66A
const glm::vec4 Rock{0.54f, 0.52f, 0.47f, 1.0f};       // #8A8478

struct Stage {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;

    Stage(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        engine::Renderer::PrepareWindowAttributes();
        window = SDL_CreateWindow("sheets", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        engine = std::make_unique<engine::Engine>();
        engine::RendererOptions options;
        options.vsync = false;
        options.keepFrames = true;
        renderer = &engine->AddSystem(std::make_unique<engine::Renderer>(window, options));
        engine::Node* sun = engine->world.CreateNode("Sun");
        sun->transform.SetEulerAngles({50, -30, 0});
        sun->AddComponent<engine::Light>();
        engine::Node* eye = engine->world.CreateNode("Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->backgroundColor = Sky;
        camera->fieldOfView = 40.0f;
    }
    ~Stage() {
        engine.reset();
        if (window) SDL_DestroyWindow(window);
    }

    void Ground(const glm::vec4& colour) {
        engine::Node* n = engine->world.CreateNode("Ground");
        auto* mr = n->AddComponent<engine::MeshRenderer>();
        mr->mesh = engine::PrimitiveMesh::Plane;
        mr->size = {80, 1, 80};
        mr->material.color = colour;
    }
    engine::Node* Creature(const std::string& name, glm::vec3 at, float yaw) {
        const nlohmann::json node = {{"name", name},
                                     {"components", {{{"type", "Model"}, {"model", "Models/" + name}}}}};
        engine::Node* n = engine::InstantiateJson(engine->world, engine->resources, node, "sheets", nullptr);
        n->transform.SetPosition(at);
        n->transform.SetEulerAngles({0, yaw, 0});
        return n;
    }
    void Look(glm::vec3 from, glm::vec3 at) {
        camera->GetTransform().SetPosition(from);
        camera->GetTransform().LookAt(at);
    }
    engine::Image Shot() {
        engine->RunFrame(1.0 / 60.0);
        return renderer->ReadPixels();
    }
};

// Every track of the clip at time t, written onto the model's part nodes.
void Pose(engine::Node& model, const engine::AnimationClip& clip, float t) {
    for (const auto& track : clip.tracks) {
        engine::Node* part = track.path.empty() ? &model : model.Find(track.path);
        if (!part) continue;
        if (track.property == engine::TrackProperty::Position)
            part->transform.SetLocalPosition(track.SampleVector(t));
        if (track.property == engine::TrackProperty::Rotation)
            part->transform.SetLocalRotation(track.SampleRotation(t));
    }
}

void Paste(engine::Image& sheet, const engine::Image& tile, int x0, int y0) {
    for (int y = 0; y < tile.Height(); ++y)
        for (int x = 0; x < tile.Width(); ++x)
            sheet.SetPixel(x0 + x, y0 + y, tile.PixelAt(x, y));
}

bool Save(const engine::Image& image, const std::filesystem::path& file) {
    if (engine::SavePng(image, file)) {
        std::printf("creaturesheets: wrote %s\n", file.string().c_str());
        return true;
    }
    std::fprintf(stderr, "creaturesheets: cannot write %s\n", file.string().c_str());
    return false;
}

bool LineUp(const std::filesystem::path& out) {
    Stage stage(1280, 720);
    stage.Ground(DryGround);
    engine::Node* rock = stage.engine->world.CreateNode("Rock");
    rock->transform.SetPosition({-8.5f, 0.6f, -3.0f});
    auto* mr = rock->AddComponent<engine::MeshRenderer>();
    mr->mesh = engine::PrimitiveMesh::Sphere;
    mr->size = {2.6f, 1.6f, 2.0f};
    mr->material.color = Rock;
    std::vector<engine::Node*> placed;
    float x = -5.0f;
    for (const char* name : Creatures) {
        const bool big = std::string(name) == "Mammoth";
        placed.push_back(stage.Creature(name, {x + (big ? 2.5f : 0.0f), 0, 0}, -35.0f));
        x += big ? 5.0f : std::string(name) == "Hare" ? 2.2f : 3.2f;
    }
    stage.Look({1.5f, 3.6f, 15.0f}, {1.8f, 1.3f, 0.0f});
    if (!Save(stage.Shot(), out / "lineup.png")) return false;
    // The same as dark shapes against the sky.
    for (engine::Node* n : placed) {
        for (auto* r : n->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            r->material.color = {0.08f, 0.08f, 0.08f, 1};
            r->material.lit = false;
        }
    }
    stage.Look({3.0f, 0.6f, 18.0f}, {3.0f, 2.0f, 0.0f});
    rock->SetActive(false);
    stage.engine->world.Find("Ground")->SetActive(false);
    return Save(stage.Shot(), out / "silhouettes.png");
}

// The predator beside the wolf as the follow camera sees them, from three-quarters behind and
// above at its distance: fangs and forearms must read, and the two must not look alike.
bool Behind(const std::filesystem::path& out) {
    Stage stage(1280, 720);
    stage.Ground({0.45f, 0.6f, 0.24f, 1.0f});
    stage.Creature("Sabertooth", {0, 0, 0}, 0.0f);
    stage.Creature("Wolf", {3.5f, 0, 1.0f}, 0.0f);
    stage.camera->fieldOfView = 60.0f;
    stage.Look({-6.0f, 4.5f, -7.0f}, {1.0f, 1.0f, 1.5f});
    return Save(stage.Shot(), out / "behind.png");
}

bool Sheet(const std::filesystem::path& out, const std::string& name, const std::string& clipName) {
    constexpr int TileW = 400, TileH = 300, Columns = 4, Frames = 8;
    Stage stage(TileW, TileH);
    stage.Ground(DryGround);
    engine::Node* model = stage.Creature(name, {0, 0, 0}, 90.0f);
    auto clip = engine::AnimationLibrary::Of(*stage.engine).LoadClip("Animations/" + name + "/" + clipName);
    if (!clip) return false;
    const float size = name == "Mammoth" ? 3.0f : name == "Hare" ? 0.6f : 1.2f;
    stage.Look({0.3f * size, 1.2f * size, -4.6f * size}, {0, 0.75f * size, 0});
    engine::Image sheet(TileW * Columns, TileH * ((Frames + Columns - 1) / Columns));
    for (int i = 0; i < Frames; ++i) {
        Pose(*model, *clip, clip->length * static_cast<float>(i) / (clip->loop ? Frames : Frames - 1));
        Paste(sheet, stage.Shot(), (i % Columns) * TileW, (i / Columns) * TileH);
    }
    return Save(sheet, out / (name + "-" + clipName + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: creaturesheets <output folder> [lineup | <Name> <Clip> ...]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    bool ok = true;
    if (argc == 2 || std::string(argv[2]) == "lineup") {
        ok = LineUp(out) && Behind(out);
    } else {
        for (int i = 2; i + 1 < argc; i += 2)
            ok = Sheet(out, argv[i], argv[i + 1]) && ok;
    }
    SDL_Quit();
    return ok ? 0 : 1;
}
