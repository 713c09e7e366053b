#include <nlohmann/json.hpp>

#include <memory>

#include "engine/anim/skeleton/SkeletonGraphic.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Fields.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "support/OffscreenTest.h"

using namespace engine;

namespace {

// A guide finger on a 32x48 overlay canvas, one unit a pixel, its origin at the screen's centre (column 16,
// row 24 from the top): a blue palm (a plain region on the arm bone) and a green tip (a mesh of a green sprite
// on the finger bone, 8 units along the arm). Its animation turns the arm a quarter turn left in a second.
const char* const fingerData = R"({
  "bones": [{"name": "arm"}, {"name": "finger", "parent": "arm", "x": 8}],
  "slots": [
    {"name": "palm", "bone": "arm", "color": [0, 0, 1, 1], "attachment": "palm",
     "attachments": [{"name": "palm", "width": 12, "height": 6}]},
    {"name": "tip", "bone": "finger", "attachment": "tip",
     "attachments": [{"name": "tip", "vertices": [[-3, -3], [-3, 3], [3, 3], [3, -3]],
                      "uvs": [[0, 0], [0, 1], [1, 1], [1, 0]], "triangles": [0, 1, 2, 2, 3, 0]}]}
  ],
  "animations": [
    {"name": "animation", "duration": 1,
     "bones": [{"bone": "arm", "rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}]},
    {"name": "hide", "duration": 1, "slots": [{"slot": "tip", "attachment": [{"time": 0.5, "name": ""}]}]}
  ]
})";

class SkeletonDrawingTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (!context) return;
        ReadContext read("Finger.json");
        ReadValue(data, nlohmann::json::parse(fingerData), read);
        read.RunDeferred();
        auto texture = std::make_shared<Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, Color::green());
        }
        green = std::make_unique<Sprite>(texture, Rect(0, 0, 4, 4));
        data.slots[1].attachments[0].sprite = green.get();

        root = NewCanvas()->transform();
        Panel(root, "panel", Color::black());
        finger = RectTransform::Create("finger", root)->gameObject()->AddComponent<SkeletonGraphic>();
        finger->skeletonDataAsset = &data;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Runtime::Step(1.0 / 60);
    }

    SkeletonDataAsset data;
    std::unique_ptr<Sprite> green;
    Transform* root = nullptr;
    SkeletonGraphic* finger = nullptr;
};

}  // namespace

TEST_F(SkeletonDrawingTest, TheFingerIsDrawnPosedAndMovesWithItsAnimation) {
    const Pixel blue{0, 0, 255}, greenPixel{0, 255, 0}, black{0, 0, 0};
    Frames(1);
    ExpectNear(At(12, 24), blue);        // the palm, left of the origin
    ExpectNear(At(24, 24), greenPixel);  // the tip, 8 right of it, drawn over the palm's right end
    ExpectNear(At(16, 16), black);       // above the origin

    finger->AnimationState().SetAnimation(0, "animation", false);
    Frames(30);  // half way: the arm an eighth of a turn up
    ExpectNear(At(22, 18), greenPixel);
    ExpectNear(At(24, 24), black);
    Frames(40);  // past the end it holds the last key: the tip straight above, the palm stood upright
    ExpectNear(At(16, 16), greenPixel);
    ExpectNear(At(16, 28), blue);
    ExpectNear(At(12, 24), black);

    // A later track's keys lay over the first's: the tip hides from half a second on.
    finger->AnimationState().SetAnimation(1, "hide", false);
    Frames(20);
    ExpectNear(At(16, 16), greenPixel);
    Frames(20);
    ExpectNear(At(16, 16), black);
    ExpectNear(At(16, 28), blue);

    // The graphic is drawn in the canvas's order: a panel after it covers it.
    Panel(root, "cover", Color::red());
    Frames(1);
    ExpectNear(At(16, 28), {255, 0, 0});
}

TEST_F(SkeletonDrawingTest, FreezeHoldsThePoseAndTheFingerLetsPointerHitsThrough) {
    finger->AnimationState().SetAnimation(0, "animation", true);
    Frames(30);
    finger->freeze = true;
    Frames(30);
    ExpectNear(At(22, 18), {0, 255, 0});
    EXPECT_FALSE(finger->raycastTarget);
}

TEST(SkeletonDataTest, NamesThatReferToNothingAreContentErrorsNamingTheField) {
    struct Case {
        const char* json;
        const char* where;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"bones": [{"name": "tip", "parent": "arm"}, {"name": "arm"}]})", "bones[0]", "parent \"arm\""},
        {R"({"bones": [{"name": "arm"}], "slots": [{"name": "s", "bone": "leg"}]})", "slots[0]", "no bone \"leg\""},
        {R"({"bones": [{"name": "arm"}], "slots": [{"name": "s", "bone": "arm", "attachment": "x"}]})", "slots[0]",
         "no attachment \"x\""},
        {R"({"bones": [{"name": "arm"}], "slots": [{"name": "s", "bone": "arm", "attachments": [
             {"name": "m", "vertices": [[0, 0], [1, 0], [0, 1]], "uvs": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 1, 3]}]}]})",
         "slots[0].attachments[0]", "triangle index 3"},
        {R"({"bones": [{"name": "arm"}], "animations": [{"name": "a", "bones": [{"bone": "leg"}]}]})",
         "animations[0].bones[0]", "no bone \"leg\""},
        {R"({"bones": [{"name": "arm"}], "slots": [{"name": "s", "bone": "arm"}],
             "animations": [{"name": "a", "slots": [{"slot": "s", "attachment": [{"time": 0, "name": "x"}]}]}]})",
         "animations[0].slots[0]", "no attachment \"x\" in slot \"s\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        SkeletonDataAsset data;
        ReadContext read("Finger.json");
        try {
            ReadValue(data, nlohmann::json::parse(c.json), read);
            read.RunDeferred();
            ADD_FAILURE() << "read without an error";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Finger.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.where), std::string::npos) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
    }
}
