/*
 * Builds the demo scene in code, with its box mesh, materials and road texture generated here.
 * BuildDemoScene first changes the current render settings, then creates the sun, the camera and
 * the bloom volume, and last calls Road, Car and Panel, which do not depend on each other. Road
 * and Car make their boxes with Solid, which stretches the one shape from Box.
 */
#include "app/DemoScene.h"

#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/spline/RoadGenerator.h"
#include "engine/spline/SplineComputer.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"

using namespace engine;

namespace {

// A cube with edges of 1, centred on the origin. Each face has four vertices of its own, 24 in
// all, because a corner shared by three faces could not hold three normals.
std::shared_ptr<Mesh> Box() {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes across the face, ordered so the face winds clockwise seen from outside.
        const Vector3 a = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // The axis a must not be parallel to n, or the product is zero and the face collapses into
        // a line; hence x for the two y faces. For n = (1, 0, 0), a is (0, 1, 0) and b is (0, 0,
        // -1).
        const Vector3 b = Vector3::Cross(a, n);
        const int base = mesh->vertexCount();
        for (const auto& [u, v] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}) {
            mesh->vertices.push_back((n + a * static_cast<float>(u) + b * static_cast<float>(v)) * 0.5f);
            mesh->normals.push_back(n);
            mesh->uv.push_back({(u + 1) * 0.5f, (v + 1) * 0.5f});
        }
        // base was taken before this face's corners were added, so both triangles index those four
        // and share the diagonal from the first to the third.
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

// Position and scale are local to the parent. As the box has edges of 1, the scale is also the
// part's size.
GameObject* Solid(const char* name, const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> material,
                  Vector3 position, Vector3 scale, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

std::shared_ptr<Material> Lit(Color color, Color emission = Color::black()) {
    auto m = std::make_shared<Material>("Lit");
    m->SetColor(color);
    // Emission colour and keyword go together: a material with black emission gets neither.
    if (emission != Color::black()) {
        m->SetColor("_EmissionColor", emission);
        m->EnableKeyword("_EMISSION");
    }
    return m;
}

// Asphalt with dashed centre and solid edge lines: u runs across the road, v one repeat along it.
Texture2D* RoadTexture() {
    // Static because the caller gets a bare pointer, which must stay valid after the return. A
    // later call fills the same texture again.
    static Texture2D texture(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool edge = x < 3 || x > 60;
            // Painted on half of the rows, so each repeat has a dash and a gap of equal length.
            const bool centre = x >= 30 && x <= 33 && y < 32;
            // The remainder runs from 0 to 4, which keeps the grey between 0.26 and 0.29: at y =
            // 0, x = 10 gives 0.26 and x = 12 gives 0.29.
            const float grain = 0.26f + 0.03f * static_cast<float>((x * 7 + y * 13) % 5) / 4.0f;
            texture.SetPixel(x, y, edge || centre ? Color(0.95f, 0.95f, 0.9f) : Color(grain, grain, grain + 0.01f));
        }
    }
    texture.wrapMode = TextureWrapMode::Repeat;
    texture.filterMode = FilterMode::Trilinear;
    return &texture;
}

void Road() {
    GameObject* go = GameObject::Create("Road");
    auto* spline = go->AddComponent<SplineComputer>();
    spline->SetPoints({SplinePoint({0, 0, -10}), SplinePoint({0, 0, 40}), SplinePoint({25, 0, 90}),
                       SplinePoint({80, 2, 120}), SplinePoint({140, 4, 110}), SplinePoint({200, 6, 160}),
                       SplinePoint({230, 8, 260})});
    auto* road = go->AddComponent<RoadGenerator>();
    road->spline = spline;
    road->size = 12.0f;
    road->slices = 4;
    // The spline, size and slices have to be set before the rebuild, and the rebuild has to come
    // before mesh() is handed to the filter.
    road->RebuildImmediate();
    go->AddComponent<MeshFilter>()->SetSharedMesh(road->mesh());
    auto material = std::make_shared<Material>("Lit");
    material->SetMainTexture(RoadTexture());
    // A scale of 0.08 stretches the pattern to one repeat per 1 / 0.08 = 12.5 units of the mesh's
    // v.
    material->SetTextureScale("_MainTex", {1, 0.08f});
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);

    auto ground = std::make_shared<Material>("Lit");
    ground->SetColor({0.33f, 0.5f, 0.24f});
    // The top lies at -0.6 + 0.5 = -0.1, just under the road's start at height 0, so the two
    // surfaces do not compete for the same depth.
    Solid("Ground", Box(), ground, {0, -0.6f, 200}, {1200, 1, 1200}, nullptr);
}

void Car() {
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 0, 6});
    Transform* t = car->transform();
    const auto box = Box();
    Solid("Body", box, Lit({0.85f, 0.1f, 0.08f}), {0, 0.75f, 0}, {1.9f, 0.7f, 4.2f}, t);
    Solid("Cabin", box, Lit({0.15f, 0.17f, 0.22f}), {0, 1.35f, -0.3f}, {1.6f, 0.55f, 2.0f}, t);
    const auto tyre = Lit({0.05f, 0.05f, 0.05f});
    for (const auto& [x, z] : {std::pair{-0.95f, 1.4f}, {0.95f, 1.4f}, {-0.95f, -1.4f}, {0.95f, -1.4f}}) {
        Solid("Wheel", box, tyre, {x, 0.38f, z}, {0.35f, 0.76f, 0.76f}, t);
    }
    // The red emission of 3 is well above the bloom threshold of 1 set in BuildDemoScene, which is
    // what makes the lamps glow.
    const auto brake = Lit({0.3f, 0, 0}, {3.0f, 0.2f, 0.1f});
    // The body ends at z = -2.1 and the lamp reaches back to -2.135, so it stands out by 0.035
    // instead of being hidden inside.
    Solid("Lamp", box, brake, {-0.65f, 0.85f, -2.11f}, {0.4f, 0.18f, 0.05f}, t);
    Solid("Lamp", box, brake, {0.65f, 0.85f, -2.11f}, {0.4f, 0.18f, 0.05f}, t);
}

void Panel() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    scaler->matchWidthOrHeight = 0.5f;

    // Both anchors get the same point, so the rectangle keeps a fixed size instead of stretching
    // with its parent.
    auto rect = [](GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
        auto* r = go->AddComponent<RectTransform>();
        r->SetAnchors(anchor, anchor);
        r->SetAnchoredPosition(position);
        r->SetSizeDelta(size);
        return r;
    };
    GameObject* panel = GameObject::Create("Panel", root->transform());
    rect(panel, {0.5f, 0}, {0, 200}, {560, 260});
    panel->AddComponent<Image>()->color = {0.05f, 0.07f, 0.12f, 0.72f};

    GameObject* button = GameObject::Create("Button", panel->transform());
    rect(button, {0.5f, 0.5f}, {0, -40}, {320, 96});
    button->AddComponent<Image>()->color = {1.0f, 0.72f, 0.1f, 1};
    button->AddComponent<Button>();

    GameObject* label = GameObject::Create("Label", button->transform());
    rect(label, {0.5f, 0.5f}, {0, 0}, {320, 96});
    auto* text = label->AddComponent<Text>();
    text->text = "开始比赛";
    text->fontSize = 44;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {0.1f, 0.06f, 0.02f, 1};

    GameObject* title = GameObject::Create("Title", panel->transform());
    rect(title, {0.5f, 1}, {0, -52}, {520, 70});
    auto* heading = title->AddComponent<Text>();
    heading->text = "<color=#ffd34d>特技赛车</color> Stunt Race";
    heading->fontSize = 40;
    heading->alignment = TextAnchor::MiddleCenter;
}

}  // namespace

void BuildDemoScene() {
    RenderSettings& env = RenderSettings::current();
    env.fog = true;
    env.fogColor = {0.72f, 0.8f, 0.9f, 1};
    env.fogStartDistance = 40;
    env.fogEndDistance = 260;
    // The horizon copies the fog colour, so it must be set after it; distant ground then fades
    // into the sky without a visible edge.
    env.skyHorizonColor = env.fogColor;
    env.ambientMode = AmbientMode::Trilight;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(45, 30, 0));
    auto* light = sun->AddComponent<Light>();
    light->color = {1.0f, 0.95f, 0.85f};
    light->intensity = 1.1f;
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.8f;

    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0, 4.5f, -4});
    // Tilted down by 14 degrees, the view has dropped about 2.5 after 10 units, so it passes the
    // car's position at a height of about 2.
    eye->transform()->SetRotation(Quaternion::Euler(14, 0, 0));
    auto* camera = eye->AddComponent<Camera>();
    // Well past the fog's end at 260, so geometry has faded out before the far plane cuts it off.
    camera->farClipPlane = 600;
    eye->AddComponent<CameraRenderSettings>()->renderPostProcessing = true;

    GameObject* volume = GameObject::Create("Post Processing");
    auto* post = volume->AddComponent<PostProcessVolume>();
    // The profile must exist before the bloom values are written through it.
    post->profile = std::make_shared<VolumeProfile>();
    post->profile->bloom.threshold = 1.0f;
    post->profile->bloom.intensity = 1.2f;

    Road();
    Car();
    Panel();
}
