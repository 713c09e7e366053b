/*
 * Reads a JSON template, instantiates it and checks that its field values reach live components.
 * The clone's parts are then used as the engine uses them: the sun is looked up as the main light,
 * the volume is blended into bloom settings, and the prop's renderer takes its bounds from a mesh
 * handed to its filter.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/TemplateReader.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "support/RenderTest.h"

using namespace engine;

namespace {

// A level's lighting and a prop as content writes them: a sun, a global bloom volume, a camera's render
// settings and a mesh whose renderer draws what the object's mesh filter is given.
const char* const levelTemplate = R"({
  "name": "LevelLook",
  "children": [
    {"name": "sun", "components": [
      {"type": "Light", "fields": {"color": "#FFE0C0FF", "intensity": 1.5, "shadows": 2, "shadowStrength": 0.6}}]},
    {"name": "volume", "components": [
      {"type": "PostProcessVolume", "fields": {"weight": 0.5, "priority": 2,
                                               "profile": {"bloom": {"threshold": 1.1, "intensity": 2, "scatter": 0.5}}}}]},
    {"name": "view", "components": [
      {"type": "CameraRenderSettings", "fields": {"clearFlags": 1, "backgroundColor": [0, 0, 0, 1],
                                                  "renderPostProcessing": true, "antialiasing": 1}}]},
    {"name": "prop", "transform": {"position": [3, 0, 0]}, "components": [
      {"type": "MeshFilter"},
      {"type": "MeshRenderer", "fields": {"receiveShadows": false, "sortingOrder": 4}}]}
  ]
})";

TEST_F(RenderTest, ALevelLookTemplateLightsBlendsAndDrawsAsOneBuiltInCode) {
    GameObject* asset = TemplateReader::ReadTemplate(nlohmann::json::parse(levelTemplate), "LevelLook.json");
    Transform* level = Object::Instantiate(*asset)->transform();

    Light* sun = Light::main();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->gameObject()->name, "sun");
    EXPECT_FLOAT_EQ(sun->intensity, 1.5f);
    // The template stores enums as numbers; its 2 for shadows reads as Soft, and below 1 reads as
    // SolidColor and as FXAA.
    EXPECT_EQ(sun->shadows, LightShadows::Soft);

    // Half the volume's bloom intensity, the rest of its settings as written.
    const BloomSettings bloom = PostProcessVolume::BlendedBloom();
    EXPECT_TRUE(bloom.active);
    // The written intensity 2 times the weight 0.5 gives 1. The threshold isn't scaled and stays
    // at 1.1.
    EXPECT_FLOAT_EQ(bloom.intensity, 1.0f);
    EXPECT_FLOAT_EQ(bloom.threshold, 1.1f);

    auto* view = level->Find("view")->GetComponent<CameraRenderSettings>();
    EXPECT_EQ(view->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_TRUE(view->renderPostProcessing);
    EXPECT_EQ(view->antialiasing, AntialiasingMode::FXAA);

    auto box = std::make_shared<Mesh>();
    // Two opposite corners are enough for the bounds, so the mesh needs no triangles: they span 2
    // by 1 by 1 around the origin.
    box->vertices = {{-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}};
    Transform* prop = level->Find("prop");
    // The mesh goes to the filter only; the renderer has to find it there.
    prop->GetComponent<MeshFilter>()->ReceiveMesh(box);
    auto* renderer = prop->GetComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->receiveShadows);
    EXPECT_EQ(renderer->sortingOrder, 4);
    // The prop's position moves the centre to x = 3, while the size stays that of the mesh.
    EXPECT_EQ(renderer->bounds(), Bounds({3, 0, 0}, {2, 1, 1}));
}

}  // namespace
