// A bar above a character keeps facing the main camera whatever the character does.
#include "engine/render/Camera.h"
#include "engine/ui/FaceCamera.h"
#include "tests/engine/ui/UITestSupport.h"

namespace uitest {
namespace {

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

// Turns its node in the frame tick, as a camera rig or a running animal does.
struct Spinner : Component {
    glm::vec3 perFrame{0.0f};
    void Update() override { GetTransform().Rotate(perFrame); }
};

TEST_F(UIFixture, FaceCameraTurnsItsNodeToTheMainCameraEveryFrame) {
    Node* animal = engine.world.CreateNode("Wolf");
    auto* running = animal->AddComponent<Spinner>();
    Node* bar = engine.world.CreateNode("HPCanvas", animal);
    bar->transform.SetLocalPosition({0, 2, 0});
    bar->AddComponent<FaceCamera>();
    Node* label = engine.world.CreateNode("HPSlider", bar);

    const glm::quat untouched = QuatFromEuler({0, 30, 0});
    bar->transform.SetRotation(untouched);
    Frame();
    EXPECT_TRUE(SameRotation(bar->transform.Rotation(), untouched)) << "no camera: left alone";

    // Ten units off, turning a little each frame: the bar stays in view.
    Node* cameraNode = engine.world.CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->AddComponent<Camera>();
    cameraNode->transform.SetPosition({0, 5, -10});
    cameraNode->transform.SetEulerAngles({15, -10, 0});
    auto* orbit = cameraNode->AddComponent<Spinner>();
    orbit->perFrame = {0, 7, 0};
    running->perFrame = {0, -11, 0};
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_TRUE(SameRotation(bar->transform.Rotation(), cameraNode->transform.Rotation()));
        EXPECT_TRUE(SameRotation(label->transform.Rotation(), cameraNode->transform.Rotation()));
    }
    EXPECT_EQ(bar->transform.LocalPosition(), glm::vec3(0, 2, 0));

    // Looking away, the bar waits where it was; the frame the camera looks back, it turns.
    orbit->perFrame = glm::vec3(0.0f);
    const glm::quat lastSeen = bar->transform.LocalRotation();
    cameraNode->transform.SetEulerAngles({15, 170, 0});
    Frame();
    Frame();
    EXPECT_TRUE(SameRotation(bar->transform.LocalRotation(), lastSeen));
    EXPECT_FALSE(SameRotation(bar->transform.Rotation(), cameraNode->transform.Rotation()));
    cameraNode->transform.SetEulerAngles({15, 5, 0});
    Frame();
    EXPECT_TRUE(SameRotation(bar->transform.Rotation(), cameraNode->transform.Rotation()));
}

}  // namespace
}  // namespace uitest
