/*
 * Checks the meshes that images build: positions, texture coordinates and indices for the simple,
 * sliced, filled and tiled types, and then raw images, mesh modifiers and pixel-perfect canvases.
 * A test makes an image, changes its fields, has the mesh built again by Rebuild or a forced
 * canvas update, and reads it back. Positions are relative to the image's centre. Quads are
 * expected to start at their bottom left corner and go round clockwise, so vertex 0 is the minimum
 * corner and vertex 2 the maximum.
 */
#include <cmath>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/graphics/IMeshModifier.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"

namespace {

using engine::Image;
using engine::UIMesh;
using engine::Vector2;

// The image fixtures draw on an unscaled overlay canvas, so one sprite pixel is one canvas unit.
class ImageMeshTest : public UITest {
protected:
    // Builds the mesh once, so a test can read it straight away; fields changed afterwards need
    // another Rebuild. The sprite may be null, which gives a plain quad. The object's name "image"
    // is quoted in the error that the tile test looks for.
    Image* MakeImage(Vector2 size, engine::Sprite* sprite, Image::Type type) {
        Canvas* canvas = OverlayCanvas();
        RectTransform* rt = Child(canvas->transform(), "image", size);
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->sprite = sprite;
        image->type = type;
        image->Rebuild();
        return image;
    }
    using Canvas = engine::Canvas;
    using RectTransform = engine::RectTransform;

    // at() throws for an index past the mesh, so a mesh that is too small fails the test instead
    // of reading stray memory.
    static Vector2 Pos(const UIMesh& m, int i) {
        const auto& p = m.vertices.at(static_cast<std::size_t>(i)).position;
        return {p.x, p.y};
    }
    static Vector2 UV(const UIMesh& m, int i) {
        const auto& uv = m.vertices.at(static_cast<std::size_t>(i)).uv0;
        return {uv.x, uv.y};
    }
    // The mesh's covered area, from its triangles.
    static float Area(const UIMesh& m) {
        float area = 0.0f;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const Vector2 a = Pos(m, m.indices[t]), b = Pos(m, m.indices[t + 1]), c = Pos(m, m.indices[t + 2]);
            // Half the cross product of two edges, made positive so that the winding does not
            // matter. Triangles that overlap would count twice.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
        }
        return area;
    }
};

TEST_F(ImageMeshTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    // Borders left 10, bottom 20, right 30, top 40 on a 100x100 sprite; the rect is 200x100 around its centre.
    Image* image = MakeImage({200, 100}, MakeSprite(100, 100, {10, 20, 30, 40}), Image::Type::Sliced);
    const UIMesh& m = image->mesh();
    // Three columns by three rows with no vertices shared between quads: 9 * 4 = 36 vertices and 9
    // * 6 = 54 indices.
    ASSERT_EQ(m.vertices.size(), 36u);
    ASSERT_EQ(m.indices.size(), 54u);
    // The borders keep their pixel size: -100 + 10 = -90 and 100 - 30 = 70 across, -50 + 20 = -30
    // and 50 - 40 = 10 upwards. The texture coordinates are the same borders over the sprite's 100
    // pixels, such as 1 - 30 / 100 = 0.7.
    const float xs[4] = {-100, -90, 70, 100};
    const float ys[4] = {-50, -30, 10, 50};
    const float us[4] = {0, 0.1f, 0.7f, 1};
    const float vs[4] = {0, 0.2f, 0.6f, 1};
    int quad = 0;
    // Quads are numbered column by column and upwards within a column, so quad = 3 * x + y.
    // Swapping the loops would compare the wrong quads.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y, ++quad) {
            SCOPED_TRACE(quad);
            const int v = quad * 4;
            ExpectNear(Pos(m, v), {xs[x], ys[y]});
            ExpectNear(Pos(m, v + 1), {xs[x], ys[y + 1]});
            ExpectNear(Pos(m, v + 2), {xs[x + 1], ys[y + 1]});
            ExpectNear(Pos(m, v + 3), {xs[x + 1], ys[y]});
            ExpectNear(UV(m, v), {us[x], vs[y]});
            ExpectNear(UV(m, v + 2), {us[x + 1], vs[y + 1]});
            // The first triangle starts at the quad's first vertex and the second ends there, so
            // the two share that corner.
            EXPECT_EQ(m.indices[quad * 6], v);
            EXPECT_EQ(m.indices[quad * 6 + 5], v);
        }
    }

    // Eight of the nine quads remain: 8 * 4 = 32 vertices.
    image->fillCenter = false;
    image->Rebuild();
    EXPECT_EQ(image->mesh().vertices.size(), 32u);

    // Narrower than both side borders together: they shrink in proportion (10:30 in 20 gives 5 and 15).
    image->rectTransform()->SetSizeDelta({20, 100});
    image->Rebuild();
    // Quad 3 is the bottom of the middle column. It comes before the centre, quad 4, so leaving
    // the centre out does not change its number. Its left edge is -10 + 5 and its right edge 10 -
    // 15, both -5.
    ExpectNear(Pos(image->mesh(), 4 * 3), {-5, -50});
    // The middle column has no width left.
    ExpectNear(Pos(image->mesh(), 4 * 3 + 3), {-5, -50});
}

TEST_F(ImageMeshTest, SlicedWithoutBorderAndSimpleAreOneQuad) {
    Image* image = MakeImage({60, 40}, MakeSprite(30, 30), Image::Type::Sliced);
    ASSERT_EQ(image->mesh().vertices.size(), 4u);
    ExpectNear(Pos(image->mesh(), 0), {-30, -20});
    ExpectNear(Pos(image->mesh(), 2), {30, 20});

    image->type = Image::Type::Simple;
    // The rect is 60x40, so its shorter side limits the square, which runs from -20 to 20 on both
    // axes.
    image->preserveAspect = true;
    image->Rebuild();
    // A square sprite fits as a square in the middle.
    ExpectNear(Pos(image->mesh(), 0), {-20, -20});
    ExpectNear(Pos(image->mesh(), 2), {20, 20});

    // This changes the rect itself to the sprite's 30x30 pixels, so it can be checked without
    // building the mesh again.
    image->SetNativeSize();
    ExpectNear(image->rectTransform()->rect().size(), {30, 30});
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // For the straight fills 0 starts at the left or bottom edge and 1 at the right or top edge.
    int origin;
    float amount;
    Vector2 min, max;      // drawn quad, for the straight fills
    Vector2 uvMin, uvMax;
};

TEST_F(ImageMeshTest, StraightFillsCutTheQuadAndItsUVs) {
    using M = Image::FillMethod;
    // The whole rect runs from (-100, -50) to (100, 50). For "right 1/4" the kept width is 0.25 *
    // 200 = 50, so x runs from 50 to 100 and u from 0.75 to 1: the texture is cut along with the
    // quad, not squeezed into it. A full radial fill has nothing to cut and stays one quad.
    const FillCase cases[] = {
        {"left 1/4", M::Horizontal, 0, 0.25f, {-100, -50}, {-50, 50}, {0, 0}, {0.25f, 1}},
        {"right 1/4", M::Horizontal, 1, 0.25f, {50, -50}, {100, 50}, {0.75f, 0}, {1, 1}},
        {"bottom 0.3", M::Vertical, 0, 0.3f, {-100, -50}, {100, -20}, {0, 0}, {1, 0.3f}},
        {"top half", M::Vertical, 1, 0.5f, {-100, 0}, {100, 50}, {0, 0.5f}, {1, 1}},
        {"radial full", M::Radial360, 0, 1.0f, {-100, -50}, {100, 50}, {0, 0}, {1, 1}},
    };
    Image* image = MakeImage({200, 100}, MakeSprite(64, 64), Image::Type::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        image->Rebuild();
        const UIMesh& m = image->mesh();
        ASSERT_EQ(m.vertices.size(), 4u);
        ExpectNear(Pos(m, 0), c.min);
        ExpectNear(Pos(m, 2), c.max);
        ExpectNear(UV(m, 0), c.uvMin);
        ExpectNear(UV(m, 2), c.uvMax);
    }
    // The image still has the radial method of the last table row.
    image->fillAmount = 0.0005f;
    image->Rebuild();
    EXPECT_TRUE(image->mesh().vertices.empty()) << "next to nothing draws nothing";
}

TEST_F(ImageMeshTest, RadialFillsSweepFromTheirOrigin) {
    Image* image = MakeImage({100, 100}, MakeSprite(64, 64), Image::Type::Filled);
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = static_cast<int>(Image::Origin360::Bottom);
    image->fillAmount = 0.5f;
    image->Rebuild();
    // Half of the 100x100 square.
    EXPECT_NEAR(Area(image->mesh()), 5000, 1e-2f);
    for (const auto& v : image->mesh().vertices) {
        EXPECT_LE(v.position.x, 1e-4f) << "clockwise from the bottom, the first half is the left one";
        // Texture coordinates follow the positions over the whole sprite.
        EXPECT_NEAR(v.uv0.x, (v.position.x + 50) / 100, 1e-5f);
    }

    // The same half turn the other way round covers the right half.
    image->fillClockwise = false;
    image->Rebuild();
    for (const auto& v : image->mesh().vertices) EXPECT_GE(v.position.x, -1e-4f);

    // A quarter turn from the bottom-left corner: an eighth is the triangle under the diagonal's first half.
    image->fillMethod = Image::FillMethod::Radial90;
    image->fillOrigin = static_cast<int>(Image::Origin90::BottomLeft);
    image->fillClockwise = true;
    // Half of the 90 degree sweep reaches the diagonal, which cuts the square into two equal
    // triangles.
    image->fillAmount = 0.5f;
    image->Rebuild();
    EXPECT_NEAR(Area(image->mesh()), 5000, 1e-2f);
    image->fillAmount = 0.25f;
    image->Rebuild();
    // A quarter of 90 degrees is 22.5. The triangle has one leg of 100 and another of 100 *
    // tan(22.5°), about 41.4, which makes an area of about 2071.
    EXPECT_NEAR(Area(image->mesh()), 10000 * std::tan(22.5f * engine::Mathf::Deg2Rad) / 2, 1e-1f);

    image->fillMethod = Image::FillMethod::Radial180;
    image->fillOrigin = static_cast<int>(Image::Origin180::Bottom);
    // The sweep turns about the middle of the bottom edge. Half of it is a right angle, which
    // covers one side of the square.
    image->fillAmount = 0.5f;
    image->Rebuild();
    EXPECT_NEAR(Area(image->mesh()), 5000, 1e-2f);
}

TEST_F(ImageMeshTest, TiledRepeatsWholeTilesAndCutsTheLast) {
    engine::Sprite* sprite = MakeSprite(50, 50);
    Image* image = MakeImage({120, 50}, sprite, Image::Type::Tiled);
    const UIMesh& m = image->mesh();
    // A width of 120 holds two whole tiles of 50 and a rest of 20, so three quads. The third
    // starts at vertex 8, at x = -60 + 100 = 40.
    ASSERT_EQ(m.vertices.size(), 12u);
    ExpectNear(Pos(m, 8), {40, -25});
    ExpectNear(Pos(m, 10), {60, 25});
    ExpectNear(UV(m, 10), {0.4f, 1});  // the last tile shows 20 of its 50 pixels

    // A repeating texture without border needs only one quad with UVs past 1.
    sprite->texture()->wrapMode = engine::TextureWrapMode::Repeat;
    image->Rebuild();
    ASSERT_EQ(image->mesh().vertices.size(), 4u);
    ExpectNear(UV(image->mesh(), 2), {2.4f, 1});
}

TEST_F(ImageMeshTest, TooManyTilesAreEnlargedWithAnError) {
    // One-pixel tiles would need a million quads. The mesh is expected to settle for 127 * 127 =
    // 16,129 larger ones, which is 64,516 vertices.
    Image* image = MakeImage({1000, 1000}, MakeSprite(1, 1), Image::Type::Tiled);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Too many sprite tiles on Image \"image\""));
    EXPECT_EQ(image->mesh().vertices.size(), 127u * 127u * 4u) << "about 16,250 tiles, square like the rect";
}

TEST_F(ImageMeshTest, RawImageShowsItsUVRect) {
    Canvas* canvas = OverlayCanvas();
    RectTransform* rt = Child(canvas->transform(), "raw", {40, 20});
    auto* raw = rt->gameObject()->AddComponent<engine::RawImage>();
    // Only the left half of the texture is shown, so u at the right edge is 0.5 while the quad
    // keeps its full size.
    raw->uvRect = engine::Rect(0, 0, 0.5f, 1);
    raw->Rebuild();
    ExpectNear(Pos(raw->mesh(), 2), {20, 10});
    ExpectNear(UV(raw->mesh(), 2), {0.5f, 1});
}

// Recolours the fill's triangle stream and adds a stray triangle pointing past the vertices.
class Recolour : public engine::UIBehaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::VertexHelper& vh) override {
        std::vector<engine::UIVertex> stream;
        // The stream has three vertices per triangle and no indices, so a quad's four vertices
        // come out as six. The helper has to be cleared before the stream goes back in, or the old
        // quad would stay beside the new triangles.
        vh.GetUIVertexStream(stream);
        for (engine::UIVertex& v : stream) v.color = engine::Color32(0, 0, 255, 255);
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
        // Index 99 lies past the six vertices of a quad's stream. The test expects this triangle
        // to be missing from the finished mesh.
        vh.AddTriangle(0, 1, 99);
    }
};

using engine::Canvas;

TEST_F(ImageMeshTest, MeshModifiersRewriteTheFillWhenEnabled) {
    Image* image = MakeImage({10, 10}, nullptr, Image::Type::Simple);
    auto* modifier = image->gameObject()->AddComponent<Recolour>();
    // The modifier was added after MakeImage had built the mesh, so it only takes part from this
    // Rebuild on.
    image->Rebuild();
    const UIMesh& m = image->mesh();
    ASSERT_EQ(m.vertices.size(), 6u) << "the quad as a stream of two triangles";
    EXPECT_EQ(m.indices.size(), 6u) << "the stray triangle is left out";
    EXPECT_EQ(m.vertices[5].color, engine::Color32(0, 0, 255, 255));

    // A disabled modifier is passed over, which brings back the quad with four vertices in plain
    // white.
    modifier->SetEnabled(false);
    image->Rebuild();
    EXPECT_EQ(image->mesh().vertices.size(), 4u);
    EXPECT_EQ(image->mesh().vertices[0].color, engine::Color32(255, 255, 255, 255));
}

TEST_F(ImageMeshTest, PixelPerfectCanvasesPutCornersOnWholePixels) {
    Image* image = MakeImage({10.2f, 10.2f}, nullptr, Image::Type::Simple);
    image->rectTransform()->SetAnchoredPosition({0.3f, 0.4f});
    image->canvas()->pixelPerfect = true;
    Canvas::ForceUpdateCanvases();
    for (const auto& v : image->mesh().vertices) {
        // The image's centre is on screen at 540 + 0.3 and 960 + 0.4, and vertices are relative to
        // it. Without snapping the left edge would be at 540.3 - 5.1 = 535.2, between two pixels.
        const float screenX = 540.3f + v.position.x;
        const float screenY = 960.4f + v.position.y;
        EXPECT_NEAR(screenX, std::round(screenX), 1e-3f);
        EXPECT_NEAR(screenY, std::round(screenY), 1e-3f);
    }
    image->canvas()->pixelPerfect = false;
    Canvas::ForceUpdateCanvases();
    // With snapping off the corner is back at half the size, 10.2 / 2 = 5.1.
    EXPECT_NEAR(image->mesh().vertices[0].position.x, -5.1f, 1e-4f);
}

}  // namespace
