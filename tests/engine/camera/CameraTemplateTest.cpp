#include <algorithm>

#include <nlohmann/json.hpp>

#include "CameraFixture.h"
#include "engine/assets/TemplateReader.h"
#include "engine/camera/CameraComposer.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTransposer.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/MixingCamera.h"

using namespace engine;

namespace {

// A level's camera rig as content writes it: the main camera and its brain, a chase camera behind the car
// with a composer, silenced noise and an impulse listener, a mixing camera below it, and an impulse source.
const char* const rigTemplate = R"({
  "name": "CameraRig",
  "children": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fields": {"fieldOfView": 70, "nearClipPlane": 0.5, "farClipPlane": 800, "depth": 1}},
      {"type": "CameraBrain", "fields": {"defaultBlend": {"style": 0, "time": 0.5}}}]},
    {"name": "car", "id": "car", "transform": {"position": [0, 0, 50], "rotation": [0, 90, 0]}},
    {"name": "cm_player", "components": [
      {"type": "VirtualCamera", "fields": {"priority": 20, "follow": {"ref": "car"}, "lookAt": {"ref": "car"},
                                           "lens": {"fieldOfView": 50}}},
      {"type": "CameraTransposer", "fields": {"followOffset": [0, 2, -10]}},
      {"type": "CameraComposer", "fields": {"softZoneWidth": 0, "softZoneHeight": 0}},
      {"type": "CameraNoise", "fields": {"amplitudeGain": 0, "frequencyGain": 0}},
      {"type": "ImpulseListener", "fields": {"gain": 2}}]},
    {"name": "mixingCamera", "components": [{"type": "MixingCamera", "fields": {"priority": 5}}], "children": [
      {"name": "a", "components": [{"type": "VirtualCamera"}]}]},
    {"name": "impulseSource", "components": [
      {"type": "ImpulseSource", "fields": {"impulseType": 0, "impulseShape": 1, "duration": 0.3}}]}
  ]
})";

}  // namespace

TEST_F(CameraTest, ACameraRigTemplateDrivesTheMainCameraAsOneBuiltInCode) {
    Object::Destroy(camera->gameObject());  // the rig brings its own main camera
    Frames(1);
    GameObject* asset = TemplateReader::ReadTemplate(nlohmann::json::parse(rigTemplate), "CameraRig.json");
    Transform* rig = Object::Instantiate(*asset)->transform();
    auto* main = rig->Find("Main Camera")->GetComponent<Camera>();
    auto* vcam = rig->Find("cm_player")->GetComponent<VirtualCamera>();
    ASSERT_TRUE(main && vcam);
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(rig->Find("mixingCamera")->GetComponent<MixingCamera>()->priority, 5);
    EXPECT_EQ(rig->Find("Main Camera")->GetComponent<CameraBrain>()->defaultBlend.style, BlendStyle::Cut);
    Frames(1);

    // Behind the car in its own axes, looking at it, through the chase camera's lens.
    EXPECT_EQ(rig->Find("Main Camera")->GetComponent<CameraBrain>()->ActiveVirtualCamera(), vcam);
    ExpectAt(main->transform()->position(), Vector3(-10, 2, 50));
    const Vector3 toCar = (Vector3(0, 0, 50) - main->transform()->position()).normalized();
    EXPECT_NEAR(Vector3::Angle(main->transform()->forward(), toCar), 0.0f, 0.1f);
    EXPECT_NEAR(main->fieldOfView, 50.0f, 1e-4f);
    EXPECT_FLOAT_EQ(main->depth, 1.0f);

    // The source's uniform explosion reaches the listening chase camera and dies away.
    rig->Find("impulseSource")->GetComponent<ImpulseSource>()->GenerateImpulseAt({500, 0, 0}, {0, 1, 0});
    float widest = 0.0f;
    for (int i = 0; i < 5; ++i) {
        Frames(1, 0.02);
        widest = std::max(widest, Vector3::Distance(main->transform()->position(), Vector3(-10, 2, 50)));
    }
    EXPECT_GT(widest, 0.1f);
    Frames(10, 0.05);
    ExpectAt(main->transform()->position(), Vector3(-10, 2, 50));
}
