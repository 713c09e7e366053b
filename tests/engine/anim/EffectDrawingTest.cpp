#include <filesystem>
#include <fstream>

#include "engine/anim/particles/ParticleSystem.h"
#include "engine/anim/particles/ParticleSystemRenderer.h"
#include "engine/anim/trails/PointTrail.h"
#include "engine/anim/trails/TrailRenderer.h"
#include "engine/assets/TemplateReader.h"
#include "engine/platform/Settings.h"
#include "support/OffscreenTest.h"

using namespace engine;

namespace {

// Effects five metres ahead of the camera on a black background; the centre of the picture is (16, 24).
class EffectDrawingTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        cameraSettings->backgroundColor = Color::black();
    }
    static std::shared_ptr<Material> Particles(Color tint) {
        auto m = std::make_shared<Material>("Particles");
        m->SetColor(tint);
        return m;
    }
};

TEST_F(EffectDrawingTest, ParticlesDrawAsSquaresOfTheirSizeAndColourWhereTheyAre) {
    // The material comes from content, as the effect templates give it.
    const std::filesystem::path content = dataDir / "content";
    Settings::Set("content-dir", content.string());
    std::filesystem::create_directories(content / "Resources" / "Materials");
    std::ofstream(content / "Resources" / "Materials" / "Spark.mat") << R"({ "shader": "Particles" })";
    GameObject* sparks = TemplateReader::ReadTemplate(nlohmann::json{
        {"name", "Sparks"},
        {"components",
         {{{"type", "ParticleSystem"},
           {"fields", {{"main", {{"startSpeed", 0}, {"startSize", 1}, {"startColor", "#FF8000FF"}, {"playOnAwake", false},
                                 {"simulationSpace", 1}}},
                       {"emission", {{"enabled", false}}},
                       {"shape", {{"enabled", false}}}}}},
          {{"type", "ParticleSystemRenderer"}, {"fields", {{"material", "Materials/Spark"}}}}}}},
        "Sparks.json");
    GameObject* effect = Object::Instantiate(*sparks);
    effect->transform()->SetPosition({0, 0, 5});
    auto* system = effect->GetComponent<ParticleSystem>();
    auto* renderer = effect->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer->sharedMaterial(), nullptr);

    Runtime::Step(1.0 / 60);
    ExpectNear(At(16, 24), {0, 0, 0});  // nothing emitted yet

    system->Play();
    system->Emit(1);
    Runtime::Step(1.0 / 60);
    ExpectNear(At(16, 24), {255, 128, 0});
    ExpectNear(At(16, 8), {0, 0, 0});  // a one-metre square is ~11 pixels tall at 5 m
    const Bounds b = renderer->bounds();
    EXPECT_NEAR(b.center.z, 5.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);

    // Stretched along its flight: a particle flying up draws a streak below itself.
    renderer->renderMode = ParticleSystemRenderMode::Stretch;
    renderer->lengthScale = 3.0f;
    std::vector<Particle> particles = system->particles();
    particles[0].velocity = {0, 0.001f, 0};
    particles[0].position = {0, 1, 5};
    system->SetParticles(particles);
    system->Pause();
    Runtime::Step(1.0 / 60);
    ExpectNear(At(16, 20), {255, 128, 0});  // between 1 m and -2 m: the streak behind the particle
    ExpectNear(At(16, 24), {255, 128, 0});
    ExpectNear(At(8, 24), {0, 0, 0});  // half a metre wide only
}

TEST_F(EffectDrawingTest, ATrailDrawsAStripBehindItsObjectFacingTheCamera) {
    GameObject* bike = GameObject::Create("bike");
    auto* trail = bike->AddComponent<TrailRenderer>();
    trail->SetSharedMaterial(Particles(Color::white()));
    trail->startColor = trail->endColor = Color::green();
    trail->startWidth = trail->endWidth = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (float x = -1.5f; x <= 1.5f; x += 0.25f) {
        bike->transform()->SetPosition({x, 0, 5});
        Runtime::Step(1.0 / 60);
    }
    ExpectNear(At(10, 24), {0, 255, 0});
    ExpectNear(At(22, 24), {0, 255, 0});
    ExpectNear(At(16, 14), {0, 0, 0});  // a 0.5 m strip
    const Bounds b = trail->bounds();
    EXPECT_NEAR(b.min().x, -1.75f, 1e-4f);
    EXPECT_NEAR(b.max().x, 1.75f, 1e-4f);
}

TEST_F(EffectDrawingTest, AnEditableTrailDrawsFlatAlongItsPointsNormalsAndBreaksAtDiscontinuousPoints) {
    GameObject* wheel = GameObject::Create("wheel");
    // Its up faces the camera, so the flat strip does too.
    wheel->transform()->SetRotation(Quaternion::FromToRotation(Vector3::up(), Vector3::back()));
    auto* marks = wheel->AddComponent<PointTrail>();
    marks->SetSharedMaterial(Particles(Color::white()));
    marks->color = Color::blue();
    marks->width = 0.5f;
    marks->lifetime = 10.0f;
    marks->minVertexDistance = 0.2f;
    for (float x = -1.5f; x <= 1.5f; x += 0.25f) {
        marks->emit = x < -0.2f || x > 0.2f;  // lifted over the middle
        wheel->transform()->SetPosition({x, 0, 5});
        Runtime::Step(1.0 / 60);
    }
    ExpectNear(At(8, 24), {0, 0, 255});
    ExpectNear(At(24, 24), {0, 0, 255});
    ExpectNear(At(16, 24), {0, 0, 0});  // the gap between the two strips
    ExpectNear(At(8, 14), {0, 0, 0});
}

}  // namespace
