/*
 * Reads scenes from JSON through TemplateReader and checks what they leave behind: the current
 * RenderSettings and the objects with their components' fields. One inline scene is whole, one has
 * an unknown environment member and must fail without a trace, and the last is the Demo scene
 * found through SceneLoader.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateReader.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "support/IsolatedTest.h"

using namespace engine;

namespace {

using SceneFileTest = IsolatedTest;

TEST_F(SceneFileTest, AScenesEnvironmentAndItsRenderComponentsComeFromTheFile) {
    const auto scene = nlohmann::json::parse(R"({
      "renderSettings": {"fog": true, "fogColor": [0.5, 0.6, 0.7, 1], "fogEndDistance": 260, "ambientMode": 2},
      "objects": [
        {"name": "Eye", "components": [
          {"type": "Camera", "fields": {"farClipPlane": 600, "fieldOfView": 50}},
          {"type": "CameraRenderSettings", "fields": {"renderPostProcessing": true, "clearFlags": 1}}]},
        {"name": "Sun", "components": [{"type": "Light", "fields": {"intensity": 1.1, "shadows": 2}}]},
        {"name": "Glow", "components": [
          {"type": "PostProcessVolume", "fields": {"weight": 0.5, "profile": {"bloom": {"threshold": 1.0, "intensity": 1.2}}}}]}
      ]})");
    const auto roots = TemplateReader::ReadScene(scene, "Scene.json");
    // The roots come back in file order, so 0, 1 and 2 below are Eye, Sun and Glow. The count is
    // asserted first because a shorter list would be indexed past its end.
    ASSERT_EQ(roots.size(), 3u);

    const RenderSettings& env = RenderSettings::current();
    EXPECT_TRUE(env.fog);
    EXPECT_EQ(env.fogColor, Color(0.5f, 0.6f, 0.7f, 1));
    EXPECT_FLOAT_EQ(env.fogEndDistance, 260);
    // Enums are stored as plain numbers: ambientMode 2 must arrive as Flat, and below, clearFlags
    // 1 as SolidColor and shadows 2 as Soft. Renumbering one of these enums would change what
    // existing scene files mean.
    EXPECT_EQ(env.ambientMode, AmbientMode::Flat);
    EXPECT_FLOAT_EQ(env.fogStartDistance, RenderSettings().fogStartDistance);  // unnamed members keep theirs

    auto* camera = roots[0]->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 600);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    auto* settings = roots[0]->GetComponent<CameraRenderSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->renderPostProcessing);
    EXPECT_EQ(settings->clearFlags, CameraClearFlags::SolidColor);
    auto* light = roots[1]->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(light->intensity, 1.1f);
    EXPECT_EQ(light->shadows, LightShadows::Soft);
    auto* volume = roots[2]->GetComponent<PostProcessVolume>();
    ASSERT_NE(volume, nullptr);
    // The profile is written inline in the volume's fields, so reading has to create it before its
    // bloom values can be filled in.
    ASSERT_NE(volume->profile, nullptr);
    EXPECT_FLOAT_EQ(volume->weight, 0.5f);
    EXPECT_FLOAT_EQ(volume->profile->bloom.threshold, 1.0f);
    EXPECT_FLOAT_EQ(volume->profile->bloom.intensity, 1.2f);
}

TEST_F(SceneFileTest, ABadEnvironmentNamesItsMemberAndLeavesNothingBehind) {
    const auto scene = nlohmann::json::parse(R"({
      "renderSettings": {"fog": true, "fogColour": [1, 0, 0, 1]},
      "objects": [{"name": "Sun", "components": [{"type": "Light"}]}]})");
    try {
        TemplateReader::ReadScene(scene, "Broken.json");
        FAIL() << "read a scene with an unknown environment member";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "Broken.json");
        EXPECT_EQ(e.path(), "renderSettings.fogColour");
    }
    // The file's fog value is valid and comes ahead of the bad member. Finding it off shows that a
    // failed read does not leave half an environment applied.
    EXPECT_FALSE(RenderSettings::current().fog);
    Frames(1);  // the scene's objects are freed at the end of the frame
    EXPECT_EQ(GameObject::Find("Sun"), nullptr);
}

// The scene --screenshot shows, with the models the build generates for it.
TEST_F(SceneFileTest, TheDemonstrationSceneIsContent) {
    TemplateReader::ReadScene(SceneLoader::FileOf("Demo"));
    EXPECT_TRUE(RenderSettings::current().fog);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::main()->GetComponent<CameraRenderSettings>()->renderPostProcessing);
    ASSERT_NE(Light::main(), nullptr);

    // The car's parts where they were modelled: a mirrored axis would put the brake lights in front.
    GameObject* lamp = GameObject::Find("Car/Lamp");
    ASSERT_NE(lamp, nullptr);
    // That is 3.89; with the offset mirrored, the lamp would be at 6 + 2.11 = 8.11.
    EXPECT_NEAR(lamp->transform()->position().z, 6 - 2.11f, 1e-4f);
    ASSERT_NE(lamp->GetComponent<MeshRenderer>(), nullptr);
    // A red above 1 shows that the emission colour reaches the material without being clamped to
    // the 0 to 1 range.
    EXPECT_GT(lamp->GetComponent<MeshRenderer>()->sharedMaterial()->GetColor("_EmissionColor").r, 1.0f);

    GameObject* road = GameObject::Find("Road/Road");
    ASSERT_NE(road, nullptr);
    // A lower limit, so the road model can change in detail while a missing or nearly empty mesh
    // still fails.
    EXPECT_GT(road->GetComponent<MeshFilter>()->sharedMesh()->triangleCount(), 100);
    EXPECT_NE(road->GetComponent<MeshRenderer>()->sharedMaterial()->GetTexture("_BaseMap"), nullptr);
}

}  // namespace
