#include <nlohmann/json.hpp>

#include <memory>

#include "engine/assets/TemplateReader.h"
#include "engine/render/sprites/SpriteMask.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "support/OffscreenTest.h"

using namespace engine;

namespace {

// The 32x48 picture seen through an orthographic camera one world unit a pixel: world (x, y) lands on
// column 16 + x, row 24 - y (rows from the top).
class SpriteDrawingTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (!context) return;
        camera->orthographic = true;
        camera->orthographicSize = 24;
    }

    // A size x size picture, green on its left half and blue on its right, with alpha 0 on the right when
    // `rightClear`; one pixel a world unit.
    std::shared_ptr<Sprite> Picture(int size, bool rightClear = false) {
        auto texture = std::make_shared<Texture2D>(size, size);
        texture->filterMode = FilterMode::Point;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool left = x < size / 2;
                texture->SetPixel(x, y, left ? Color::green() : Color(0, 0, 1, rightClear ? 0.0f : 1.0f));
            }
        }
        auto sprite = std::make_shared<Sprite>(texture, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                                               Vector2(0.5f, 0.5f), Vector4(), 1.0f);
        kept.push_back(sprite);
        return sprite;
    }

    template <class T>
    T* Place(const char* name, const std::shared_ptr<Sprite>& sprite, Vector3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        T* renderer = go->AddComponent<T>();
        renderer->sprite = sprite.get();
        return renderer;
    }

    void Draw() { Runtime::Step(1.0 / 60); }

    std::vector<std::shared_ptr<Sprite>> kept;
};

}  // namespace

TEST_F(SpriteDrawingTest, ASpriteIsDrawnWhereItsTransformPutsItTintedAndFlipped) {
    // 16 units wide around (-4, 8): columns 4..20, rows 8..24.
    auto* sprite = Place<SpriteRenderer>("sprite", Picture(16), {-4, 8, 5});
    Draw();
    ExpectNear(At(8, 16), {0, 255, 0});   // its left half
    ExpectNear(At(16, 16), {0, 0, 255});  // its right half
    ExpectNear(At(24, 16), {255, 0, 0});  // right of it
    ExpectNear(At(8, 30), {255, 0, 0});   // below it

    sprite->flipX = true;
    sprite->color = Color(0.5f, 0.5f, 0.5f, 1.0f);
    Draw();
    ExpectNear(At(8, 16), {0, 0, 128});
    ExpectNear(At(16, 16), {0, 128, 0});

    sprite->transform()->SetPosition({8, -12, 5});  // columns 16..32, rows 28..44
    Draw();
    ExpectNear(At(8, 16), {255, 0, 0});
    ExpectNear(At(20, 36), {0, 0, 128});
}

TEST_F(SpriteDrawingTest, TheSortingOrderDecidesWhatIsOnTopOfSpritesAndOfTheCameraCanvas) {
    // The near sprite would draw last (far to near); a higher order puts the far one over it.
    auto* near = Place<SpriteRenderer>("near", Picture(16), {0, 0, 5});
    auto* far = Place<SpriteRenderer>("far", Picture(16), {0, 0, 20});
    far->flipX = true;
    Draw();
    ExpectNear(At(12, 24), {0, 255, 0});
    far->sortingOrder = 1;
    Draw();
    ExpectNear(At(12, 24), {0, 0, 255});

    // A white panel on a camera canvas between them (order 0 on the default layer): the order-1 sprite shows
    // over it, the order-0 one under it; equal orders put the canvas on top.
    Canvas* canvas = NewCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 10;
    Panel(canvas->transform(), "panel", Color::white());
    near->transform()->SetPosition({-8, 0, 5});  // columns 0..16
    Draw();
    ExpectNear(At(4, 24), {255, 255, 255});  // the near sprite, under the panel
    ExpectNear(At(20, 24), {0, 255, 0});     // the far one (flipped: green on its right), over it
    near->sortingOrder = 2;
    far->sortingOrder = 0;
    Draw();
    ExpectNear(At(4, 24), {0, 255, 0});
    ExpectNear(At(20, 24), {255, 255, 255});
}

TEST_F(SpriteDrawingTest, AMaskedSpriteShowsOnlyInsideOrOnlyOutsideTheMasksShape) {
    // The mask's picture is opaque on its left half only: its shape is columns 0..8 of a 16-wide square
    // around (-8, 0), rows 16..32. The masked sprite is a 32-wide square over the whole middle.
    auto* mask = Place<SpriteMask>("mask", Picture(16, true), {-8, 0, 5});
    auto* masked = Place<SpriteRenderer>("masked", Picture(32), {0, 0, 10});
    masked->flipX = true;  // blue on the left, green on the right

    struct Case {
        SpriteMaskInteraction interaction;
        Pixel inside, rightHalfOfMask, farRight;
    };
    const Pixel blue{0, 0, 255}, green{0, 255, 0}, red{255, 0, 0};
    for (const Case& c : {Case{SpriteMaskInteraction::None, blue, blue, green},
                          Case{SpriteMaskInteraction::VisibleInsideMask, blue, red, red},
                          Case{SpriteMaskInteraction::VisibleOutsideMask, red, blue, green}}) {
        SCOPED_TRACE(static_cast<int>(c.interaction));
        masked->maskInteraction = c.interaction;
        Draw();
        ExpectNear(At(4, 24), c.inside);
        ExpectNear(At(12, 24), c.rightHalfOfMask);  // under the mask's clear half: not inside its shape
        ExpectNear(At(26, 24), c.farRight);
    }

    // The mask itself never shows, and a mask switched off masks nothing in.
    masked->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    masked->gameObject()->SetActive(false);
    Draw();
    ExpectNear(At(4, 24), red);
    masked->gameObject()->SetActive(true);
    mask->SetEnabled(false);
    Draw();
    ExpectNear(At(4, 24), red);
}

TEST_F(RenderTest, SpriteRenderersAndMasksReadFromTemplatesAndBoundTheirSprites) {
    const char* const trail = R"({
      "name": "Trail",
      "children": [
        {"name": "copy", "transform": {"position": [3, 0, 0]}, "components": [
          {"type": "SpriteRenderer", "fields": {"color": [1, 1, 1, 0], "flipX": true, "flipY": false,
                                                "maskInteraction": 1, "sortingOrder": 7}}]},
        {"name": "window", "components": [{"type": "SpriteMask", "fields": {"alphaCutoff": 0.5}}]}
      ]
    })";
    GameObject* asset = TemplateReader::ReadTemplate(nlohmann::json::parse(trail), "Trail.json");
    Transform* root = Object::Instantiate(*asset)->transform();
    auto* copy = root->Find("copy")->GetComponent<SpriteRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->flipX);
    EXPECT_FLOAT_EQ(copy->color.a, 0.0f);
    EXPECT_EQ(copy->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(copy->sortingOrder, 7);
    auto* window = root->Find("window")->GetComponent<SpriteMask>();
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->alphaCutoff, 0.5f);

    // A 200x100 pixel sprite at 100 pixels a unit, its pivot on the left edge: 2 x 1 units right of the
    // object, and left of it once flipped.
    auto texture = std::make_shared<Texture2D>(200, 100);
    Sprite sprite(texture, Rect(0, 0, 200, 100), {0, 0.5f});
    EXPECT_EQ(copy->bounds(), Bounds({3, 0, 0}, {}));  // no sprite yet
    copy->sprite = &sprite;
    EXPECT_EQ(copy->bounds(), Bounds({2, 0, 0}, {2, 1, 0}));
    copy->flipX = false;
    EXPECT_EQ(copy->bounds(), Bounds({4, 0, 0}, {2, 1, 0}));
    // Headless, nothing is drawn and nothing fails.
    Runtime::Step(1.0 / 60);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}
