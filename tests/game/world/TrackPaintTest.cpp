// The track objects' paint as the track generator writes it, lit by a white ambient alone and seen from
// above: what helps glows cyan, what hurts is hazard orange.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/render/RenderSettings.h"
#include "support/OffscreenTest.h"

using namespace engine;
using engine::testing::Pixel;

namespace {

class TrackPaintTest : public engine::testing::OffscreenTest {
protected:
    void TearDown() override {
        Resources::UnloadAll();
        OffscreenTest::TearDown();
    }

    // The model lying flat 10 m ahead, its top turned to the camera and `scale` times its size; the colour at
    // the picture's left edge, half way up.
    Pixel LeftEdgeOf(const std::string& model, float scale) {
        RenderSettings& env = RenderSettings::current();
        env.ambientMode = AmbientMode::Flat;
        env.ambientLight = Color::white();
        GameObject* asset = TemplateReader::ReadTemplate(
            nlohmann::json{{"name", model},
                           {"transform", {{"position", {0, 0, 10}}, {"rotation", {-90, 0, 0}}, {"scale", {scale, scale, scale}}}},
                           {"model", "Models/Track/" + model}},
            model + ".json");
        Object::Instantiate(*asset);
        Runtime::Step(1.0 / 60);
        return At(1, 24);
    }
};

}  // namespace

// In black a belt's plate read as a hole in the road under its arrows.
TEST_F(TrackPaintTest, ASpeedBeltsPlateGlowsCyanBesideItsArrows) {
    const Pixel plate = LeftEdgeOf("belt", 8);
    EXPECT_GT(plate.b, 60);
    EXPECT_GT(plate.b, plate.r + 40);
    EXPECT_GT(plate.g, plate.r + 30);
}

TEST_F(TrackPaintTest, TheSpikesPlateIsBandedInHazardOrange) {
    const Pixel band = LeftEdgeOf("spike_plate", 2);
    EXPECT_GT(band.r, 200);
    EXPECT_NEAR(band.g, 106, 40) << "orange, not yellow";
    EXPECT_LT(band.b, 70);
}
