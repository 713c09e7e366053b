/*
 * Turns the active sprite and the image's settings into quads in a VertexHelper, and answers
 * layout's questions about size. OnPopulateMesh picks one generator by type; the generator takes
 * the pixel-adjusted rect, works out positions and UVs from the sprite's padding and borders,
 * clears the helper and appends quads through AddQuad. Filled radial meshes start from whole
 * quads, which the RadialCut helpers then trim in place. AppendMeshInputs runs beside this path
 * and digests the settings the generators read, so the two have to change together.
 */
#include "engine/ui/graphics/Image.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/SpriteGeometry.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {
namespace {

// A bordered tile mesh may not go past this many vertices; past it the tiles are enlarged.
constexpr double MaxTileVertices = 65000.0;

void PreserveSpriteAspectRatio(Rect& rect, Vector2 spriteSize, Vector2 pivot) {
    const float spriteRatio = spriteSize.x / spriteSize.y;
    const float rectRatio = rect.width / rect.height;
    if (spriteRatio > rectRatio) {
        const float oldHeight = rect.height;
        rect.height = rect.width * (1.0f / spriteRatio);
        rect.y += (oldHeight - rect.height) * pivot.y;
    } else {
        const float oldWidth = rect.width;
        rect.width = rect.height * spriteRatio;
        rect.x += (oldWidth - rect.width) * pivot.x;
    }
}

// Cuts the quad (corners in order bottom-left, top-left, top-right, bottom-right, starting at `corner`) down
// to the share of a quarter turn given by cos and sin.
void RadialCut(Vector3 (&xy)[4], float cos, float sin, bool invert, int corner) {
    // i0 is the corner the cut turns around and i2 the one opposite. From an even corner i1 lies
    // above or below i0 and i3 beside it; from an odd corner these swap, which is why the two
    // branches mirror each other.
    const int i0 = corner;
    const int i1 = (corner + 1) % 4;
    const int i2 = (corner + 2) % 4;
    const int i3 = (corner + 3) % 4;
    if ((corner & 1) == 1) {
        if (sin > cos) {
            // Dividing by the larger of the two pushes the point from the unit circle out to the
            // edge of the unit square. At 30 degrees (0.866, 0.5) becomes (1, 0.577), so the cut
            // line meets the far side at 0.577 of its length.
            cos /= sin;
            sin = 1.0f;
            if (invert) {
                // The Lerp has to read xy[i2].x before the next line overwrites it. The later step
                // for the same invert value works on the other axis, so it still sees the uncut
                // coordinate.
                xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        } else if (cos > sin) {
            sin /= cos;
            cos = 1.0f;
            if (!invert) {
                xy[i2].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        } else {
            // At exactly 45 degrees the cut runs through the opposite corner, so both shares are 1
            // and only one neighbour moves, on to that corner, leaving a triangle.
            cos = 1.0f;
            sin = 1.0f;
        }
        if (!invert) {
            xy[i3].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
        } else {
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        }
    } else {
        if (cos > sin) {
            sin /= cos;
            cos = 1.0f;
            if (!invert) {
                // On a unit quad with corner 0 and a 30 degree angle, i1 and i2 drop to y 0.577,
                // and the closing step moves i1 to x 1. What remains is the triangle (0, 0), (1,
                // 0.577), (1, 0).
                xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i2].y = xy[i1].y;
            }
        } else if (sin > cos) {
            cos /= sin;
            sin = 1.0f;
            if (invert) {
                xy[i2].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i3].x = xy[i2].x;
            }
        } else {
            cos = 1.0f;
            sin = 1.0f;
        }
        if (invert) {
            xy[i3].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        } else {
            xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
        }
    }
}

// False when nothing of the quad is left.
bool RadialCut(Vector3 (&xy)[4], Vector3 (&uv)[4], float fill, bool invert, int corner) {
    if (fill < 0.001f) return false;
    // Neighbours of an odd corner come in the other axis order, so the flag is flipped to keep the
    // sweep turning the same way on screen from any corner.
    if ((corner & 1) == 1) invert = !invert;
    // A nearly full cut leaves the quad as it is. An inverted one needs no such exit: its angle
    // comes out near 0, and the cut then leaves the corners about where they were.
    if (!invert && fill > 0.999f) return true;
    float angle = Mathf::Clamp01(fill);
    // An inverted cut keeps the part on the other side of the line, so its angle is measured from
    // the opposite end: a fill of 1/3 cuts at 60 degrees instead of 30.
    if (invert) angle = 1.0f - angle;
    angle *= 90.0f * Mathf::Deg2Rad;
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    RadialCut(xy, cos, sin, invert, corner);
    // The UVs get the same cut as the positions, so the sprite is uncovered in place and not
    // squeezed into the remaining shape.
    RadialCut(uv, cos, sin, invert, corner);
    return true;
}

// One cell of a radial fill: the share (fx0..fx1, fy0..fy1) of the drawing area and of the UVs.
void SetCell(Vector3 (&xy)[4], Vector3 (&uv)[4], const Vector4& v, const Vector4& t, float fx0, float fx1,
             float fy0, float fy1) {
    // Sets x and y of all four corners again, since RadialCut edits the arrays in place and the
    // previous cell's cut would otherwise carry over into this one.
    xy[0].x = xy[1].x = Mathf::Lerp(v.x, v.z, fx0);
    xy[2].x = xy[3].x = Mathf::Lerp(v.x, v.z, fx1);
    xy[0].y = xy[3].y = Mathf::Lerp(v.y, v.w, fy0);
    xy[1].y = xy[2].y = Mathf::Lerp(v.y, v.w, fy1);
    uv[0].x = uv[1].x = Mathf::Lerp(t.x, t.z, fx0);
    uv[2].x = uv[3].x = Mathf::Lerp(t.x, t.z, fx1);
    uv[0].y = uv[3].y = Mathf::Lerp(t.y, t.w, fy0);
    uv[1].y = uv[2].y = Mathf::Lerp(t.y, t.w, fy1);
}

}  // namespace

// The other methods reach the sprite through here, so an override changes the mesh, the texture
// and the preferred size together. Null when neither is set.
Sprite* Image::activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }

bool Image::hasBorder() const {
    const Sprite* s = activeSprite();
    return s && SpriteGeometry::HasBorder(*s);
}

// With a sprite at 200 pixels per unit and a canvas reference of 100 the result is 2, so 64 sprite
// pixels span 32 canvas units. A missing sprite or canvas counts as 100, and a reference of zero
// or less is replaced by 100 to keep the division valid.
float Image::pixelsPerUnit() const {
    const Sprite* s = activeSprite();
    const float spritePixelsPerUnit = s ? s->pixelsPerUnit : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit : 100.0f;
    return reference > 0.0f ? spritePixelsPerUnit / reference : spritePixelsPerUnit / 100.0f;
}

// A setting that a generator comes to read must be added here as well; otherwise changing it alone
// leaves the digest equal and the old mesh can stay on screen.
void Image::AppendMeshInputs(MeshInputs& inputs) const {
    Graphic::AppendMeshInputs(inputs);
    const Sprite* s = activeSprite();
    // The address goes in even when null, so gaining, losing or swapping a sprite changes the
    // digest.
    inputs.Add(s);
    if (s) {
        // Sprite fields are public and UVs are in the texture's pixels, so both count.
        inputs.Add(s->rect);
        inputs.Add(s->pivot);
        inputs.Add(s->border);
        inputs.Add(s->pixelsPerUnit);
        const Texture* t = s->texture();
        inputs.Add(t);
        if (t) {
            inputs.Add(t->width());
            inputs.Add(t->height());
            inputs.Add(t->wrapMode);
        }
    }
    inputs.Add(type);
    inputs.Add(preserveAspect);
    inputs.Add(fillCenter);
    inputs.Add(fillMethod);
    inputs.Add(fillAmount, pixelsPerUnitMultiplier);
    inputs.Add(fillClockwise);
    inputs.Add(fillOrigin);
}

Texture* Image::mainTexture() const {
    const Sprite* s = activeSprite();
    return s ? s->texture() : nullptr;
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    const float ppu = pixelsPerUnit();
    // With both anchors at one point the parent's size no longer adds to the rect, so the size
    // delta is the whole size. A 128 pixel wide sprite at 2 pixels per unit gives 64.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect.width / ppu, s->rect.height / ppu});
}

// Layout may shrink an image to nothing; GetAdjustedBorders then squeezes the borders to fit.
float Image::minWidth() const { return 0.0f; }
float Image::minHeight() const { return 0.0f; }

float Image::preferredWidth() const {
    const Sprite* s = activeSprite();
    if (!s) return 0.0f;
    // A sliced or tiled image can stretch or repeat its centre, so it asks only for the sprite's
    // minimum size, while the other types ask for the full sprite. pixelsPerUnitMultiplier has no
    // part in either.
    if (type == Type::Sliced || type == Type::Tiled) return SpriteGeometry::MinSize(*s).x / pixelsPerUnit();
    return s->rect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* s = activeSprite();
    if (!s) return 0.0f;
    if (type == Type::Sliced || type == Type::Tiled) return SpriteGeometry::MinSize(*s).y / pixelsPerUnit();
    return s->rect.height / pixelsPerUnit();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    if (!activeSprite()) {
        // Without a sprite there are no UVs or borders to work from, so the base class draws its
        // own mesh.
        Graphic::OnPopulateMesh(vh);
        return;
    }
    switch (type) {
        // Only the simple and filled meshes honour preserveAspect; the sliced and tiled ones cover
        // the rect as it is.
        case Type::Simple: GenerateSimpleSprite(vh, preserveAspect); break;
        case Type::Sliced: GenerateSlicedSprite(vh); break;
        case Type::Tiled: GenerateTiledSprite(vh); break;
        case Type::Filled: GenerateFilledSprite(vh, preserveAspect); break;
    }
}

Vector4 Image::GetDrawingDimensions(bool shouldPreserveAspect) const {
    const Sprite* s = activeSprite();
    const Vector4 padding = s ? SpriteGeometry::Padding(*s) : Vector4::zero();
    const Vector2 size = s ? s->rect.size() : Vector2::zero();
    Rect r = GetPixelAdjustedRect();
    const float spriteW = std::round(size.x);
    const float spriteH = std::round(size.y);
    Vector4 v(0.0f, 0.0f, 1.0f, 1.0f);
    if (spriteW > 0.0f && spriteH > 0.0f) {
        // Padding becomes fractions of the sprite's size. A sprite 100 wide with 10 padding on the
        // left and 20 on the right gives 0.1 and 0.8, so in a rect from 0 to 200 it is drawn from
        // 20 to 160.
        v = Vector4(padding.x / spriteW, padding.y / spriteH, (spriteW - padding.z) / spriteW,
                    (spriteH - padding.w) / spriteH);
    }
    if (shouldPreserveAspect && size.sqrMagnitude() > 0.0f && r.width > 0.0f && r.height > 0.0f) {
        // The fit has to come before the fractions are applied below, so that the padding shrinks
        // along with the rect.
        PreserveSpriteAspectRatio(r, size, rectTransform()->pivot());
    }
    return {r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z, r.y + r.height * v.w};
}

Vector4 Image::GetAdjustedBorders(Vector4 border, const Rect& adjustedRect) const {
    const Rect original = rectTransform()->rect();
    // Axis 0 pairs x with z (left and right), axis 1 pairs y with w (bottom and top), hence the
    // index axis + 2 for the far side.
    for (int axis = 0; axis <= 1; ++axis) {
        // A pixel-adjusted rect scales the borders with it.
        if (original.size()[axis] != 0.0f) {
            const float ratio = adjustedRect.size()[axis] / original.size()[axis];
            border[axis] *= ratio;
            border[axis + 2] *= ratio;
        }
        // A rect smaller than both borders squeezes them in proportion.
        const float combined = border[axis] + border[axis + 2];
        if (adjustedRect.size()[axis] < combined && combined != 0.0f) {
            // Borders of 30 and 50 in a rect 40 wide get the ratio 0.5 and become 15 and 25, which
            // leaves the centre no width but keeps the borders from crossing.
            const float ratio = adjustedRect.size()[axis] / combined;
            border[axis] *= ratio;
            border[axis + 2] *= ratio;
        }
    }
    return border;
}

void Image::AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax) {
    // Taken before the vertices are added, so the triangles index this quad's own four however
    // many quads the helper already holds.
    const int start = vh.currentVertCount();
    vh.AddVert(Vector3(posMin.x, posMin.y, 0), color, Vector2(uvMin.x, uvMin.y));
    vh.AddVert(Vector3(posMin.x, posMax.y, 0), color, Vector2(uvMin.x, uvMax.y));
    vh.AddVert(Vector3(posMax.x, posMax.y, 0), color, Vector2(uvMax.x, uvMax.y));
    vh.AddVert(Vector3(posMax.x, posMin.y, 0), color, Vector2(uvMax.x, uvMin.y));
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void Image::AddQuad(VertexHelper& vh, const Vector3 (&positions)[4], Color32 color, const Vector3 (&uvs)[4]) {
    const int start = vh.currentVertCount();
    for (int i = 0; i < 4; ++i) vh.AddVert(positions[i], color, Vector2(uvs[i].x, uvs[i].y));
    // A radial cut can leave two corners on the same point. The fixed order still works then: one
    // of the triangles has no area and the other is the visible slice.
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void Image::GenerateSimpleSprite(VertexHelper& vh, bool shouldPreserveAspect) const {
    const Vector4 v = GetDrawingDimensions(shouldPreserveAspect);
    const Sprite* s = activeSprite();
    const Vector4 uv = s ? SpriteGeometry::OuterUV(*s) : Vector4(0, 0, 1, 1);
    vh.Clear();
    AddQuad(vh, {v.x, v.y}, {v.z, v.w}, Color32(color), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::GenerateSlicedSprite(VertexHelper& vh) const {
    // With no border there is nothing to keep unstretched, so one stretched quad does; the aspect
    // is deliberately not preserved, as in the bordered case.
    if (!hasBorder()) {
        GenerateSimpleSprite(vh, false);
        return;
    }
    const Sprite& s = *activeSprite();
    const Vector4 outer = SpriteGeometry::OuterUV(s);
    const Vector4 inner = SpriteGeometry::InnerUV(s);
    const float ppu = multipliedPixelsPerUnit();
    const Vector4 padding = SpriteGeometry::Padding(s) / ppu;
    const Rect rect = GetPixelAdjustedRect();
    const Vector4 border = GetAdjustedBorders(s.border / ppu, rect);

    // The diagonal points hold the four grid lines of both axes, measured from the rect's corner
    // and moved to its position below. In a rect 100 wide with borders 10 and 20 and no padding,
    // the x lines are 0, 10, 80 and 100.
    Vector2 vert[4] = {{padding.x, padding.y},
                       {border.x, border.y},
                       {rect.width - border.z, rect.height - border.w},
                       {rect.width - padding.z, rect.height - padding.w}};
    for (Vector2& p : vert) p += rect.position();
    const Vector2 uv[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};

    const Color32 c(color);
    vh.Clear();
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            // Leaving out the middle cell makes a frame of eight quads, 32 vertices instead of 36.
            if (!fillCenter && x == 1 && y == 1) continue;
            AddQuad(vh, {vert[x].x, vert[y].y}, {vert[x + 1].x, vert[y + 1].y}, c, {uv[x].x, uv[y].y},
                    {uv[x + 1].x, uv[y + 1].y});
        }
    }
}

void Image::GenerateTiledSprite(VertexHelper& vh, Vector2 innerUVShift) const {
    const Sprite* s = activeSprite();
    Vector4 outer(0, 0, 1, 1);
    Vector4 inner(0, 0, 1, 1);
    Vector4 border;
    Vector2 spriteSize(100.0f, 100.0f);
    if (s) {
        outer = SpriteGeometry::OuterUV(*s);
        inner = SpriteGeometry::InnerUV(*s);
        border = s->border;
        spriteSize = s->rect.size();
    }
    const Rect rect = GetPixelAdjustedRect();
    const float ppu = multipliedPixelsPerUnit();
    // The border is still in sprite pixels here, so this must come before the line that scales it
    // to canvas units. A sprite 64 wide with borders of 8 and 8 at 2 pixels per unit has tiles 24
    // wide.
    float tileWidth = (spriteSize.x - border.x - border.z) / ppu;
    float tileHeight = (spriteSize.y - border.y - border.w) / ppu;
    border = GetAdjustedBorders(border / ppu, rect);

    const Vector2 uvMin = Vector2(inner.x, inner.y) + innerUVShift;
    const Vector2 uvMax = Vector2(inner.z, inner.w) + innerUVShift;
    const float xMin = border.x;
    const float xMax = rect.width - border.z;
    const float yMin = border.y;
    const float yMax = rect.height - border.w;
    vh.Clear();
    Vector2 clipped = uvMax;

    // Borders that take up the whole sprite leave no centre to repeat, so a single tile spans the
    // area and the division by the tile size below is not by that zero.
    if (tileWidth <= 0.0f) tileWidth = xMax - xMin;
    if (tileHeight <= 0.0f) tileHeight = yMax - yMin;
    const bool bordered = hasBorder();
    const Color32 c(color);
    const Vector2 origin = rect.position();

    // Texture repeat wraps the whole texture, so it can stand in for tiles only when the sprite
    // has no border and is not packed; otherwise the repeats would show the border or neighbouring
    // sprites.
    const bool repeatsTexture = s && !bordered && !SpriteGeometry::Packed(*s) && s->texture() &&
                                s->texture()->wrapMode == TextureWrapMode::Repeat;
    if (s && !repeatsTexture) {
        long tilesW = 0;
        long tilesH = 0;
        auto tooMany = [&] {
            Log::Error("Too many sprite tiles on Image \"" + gameObject()->name +
                       "\". The tile size will be increased. To remove the limit on the number of tiles, set the "
                       "Wrap mode to Repeat in the Image Import Settings");
        };
        if (fillCenter) {
            // Rounded up to count the partial last tile: an area 250 wide with tiles of 100 needs
            // three, the last one 50 wide.
            tilesW = static_cast<long>(std::ceil((xMax - xMin) / tileWidth));
            tilesH = static_cast<long>(std::ceil((yMax - yMin) / tileHeight));
            // With borders there is one more row or column of quads on each side. Three by two
            // tiles make 5 * 4 = 20 quads, 80 vertices. The count is in double so that it cannot
            // overflow.
            const double vertices = bordered ? (tilesW + 2.0) * (tilesH + 2.0) * 4.0 : tilesW * tilesH * 4.0;
            if (vertices > MaxTileVertices) {
                tooMany();
                const double maxTiles = MaxTileVertices / 4.0;
                const double ratio = bordered ? (tilesW + 2.0) / (tilesH + 2.0)
                                              : static_cast<double>(tilesW) / static_cast<double>(tilesH);
                double targetW = std::sqrt(maxTiles / ratio);
                double targetH = targetW * ratio;
                if (bordered) {
                    targetW -= 2.0;
                    targetH -= 2.0;
                }
                tilesW = static_cast<long>(std::floor(targetW));
                tilesH = static_cast<long>(std::floor(targetH));
                tileWidth = (xMax - xMin) / static_cast<float>(tilesW);
                tileHeight = (yMax - yMin) / static_cast<float>(tilesH);
            }
        } else if (bordered) {
            tilesW = static_cast<long>(std::ceil((xMax - xMin) / tileWidth));
            tilesH = static_cast<long>(std::ceil((yMax - yMin) / tileHeight));
            // Without the centre only the ring counts: two quads per row, two per column and four
            // corners, so three by two tiles make 14 quads, 56 vertices.
            const double vertices = (tilesH + tilesW + 2.0) * 2.0 * 4.0;
            if (vertices > MaxTileVertices) {
                tooMany();
                const double maxTiles = MaxTileVertices / 4.0;
                const double ratio = static_cast<double>(tilesW) / static_cast<double>(tilesH);
                const double targetW = (maxTiles - 4.0) / (2.0 * (1.0 + ratio));
                const double targetH = targetW * ratio;
                tilesW = static_cast<long>(std::floor(targetW));
                tilesH = static_cast<long>(std::floor(targetH));
                tileWidth = (xMax - xMin) / static_cast<float>(tilesW);
                tileHeight = (yMax - yMin) / static_cast<float>(tilesH);
            }
        }

        // The last tile of a row or column is cut at the edge, its UVs in proportion.
        auto tileY = [&](long j, float& y1, float& y2) {
            y1 = yMin + static_cast<float>(j) * tileHeight;
            y2 = yMin + static_cast<float>(j + 1) * tileHeight;
            if (y2 > yMax) {
                // With yMax 250 and tiles of 100 from 0, tile 2 runs from 200 to 300 and is cut to
                // 250, so its UV ends halfway. The result stays in the shared clipped value, which
                // the next AddQuad reads, and must be worked out before y2 is overwritten.
                clipped.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
                y2 = yMax;
            }
        };
        auto tileX = [&](long i, float& x1, float& x2) {
            x1 = xMin + static_cast<float>(i) * tileWidth;
            x2 = xMin + static_cast<float>(i + 1) * tileWidth;
            if (x2 > xMax) {
                clipped.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
                x2 = xMax;
            }
        };
        if (fillCenter) {
            for (long j = 0; j < tilesH; ++j) {
                float y1, y2;
                tileY(j, y1, y2);
                // The last tile of the row before may have cut the x value, and without this reset
                // the full tiles of the next row would be squeezed.
                clipped.x = uvMax.x;
                for (long i = 0; i < tilesW; ++i) {
                    float x1, x2;
                    tileX(i, x1, x2);
                    AddQuad(vh, Vector2(x1, y1) + origin, Vector2(x2, y2) + origin, c, uvMin, clipped);
                }
            }
        }
        if (bordered) {
            // The top row of the centre may have left a cut y value, which would otherwise spoil
            // the side tiles below the top.
            clipped = uvMax;
            for (long j = 0; j < tilesH; ++j) {
                float y1, y2;
                tileY(j, y1, y2);
                // Side tiles repeat along the edge with the centre's UVs and take the strip
                // between outer and inner UVs across it.
                AddQuad(vh, Vector2(0, y1) + origin, Vector2(xMin, y2) + origin, c, {outer.x, uvMin.y},
                        {uvMin.x, clipped.y});
                AddQuad(vh, Vector2(xMax, y1) + origin, Vector2(rect.width, y2) + origin, c, {uvMax.x, uvMin.y},
                        {outer.z, clipped.y});
            }
            clipped = uvMax;
            for (long i = 0; i < tilesW; ++i) {
                float x1, x2;
                tileX(i, x1, x2);
                AddQuad(vh, Vector2(x1, 0) + origin, Vector2(x2, yMin) + origin, c, {uvMin.x, outer.y},
                        {clipped.x, uvMin.y});
                AddQuad(vh, Vector2(x1, yMax) + origin, Vector2(x2, rect.height) + origin, c, {uvMin.x, uvMax.y},
                        {clipped.x, outer.w});
            }
            // The corners are drawn once and not repeated, so they keep the border's size in both
            // directions.
            AddQuad(vh, Vector2(0, 0) + origin, Vector2(xMin, yMin) + origin, c, {outer.x, outer.y},
                    {uvMin.x, uvMin.y});
            AddQuad(vh, Vector2(xMax, 0) + origin, Vector2(rect.width, yMin) + origin, c, {uvMax.x, outer.y},
                    {outer.z, uvMin.y});
            AddQuad(vh, Vector2(0, yMax) + origin, Vector2(xMin, rect.height) + origin, c, {outer.x, uvMax.y},
                    {uvMin.x, outer.w});
            AddQuad(vh, Vector2(xMax, yMax) + origin, Vector2(rect.width, rect.height) + origin, c,
                    {uvMax.x, uvMax.y}, {outer.z, outer.w});
        }
        return;
    }
    // No border, a repeating texture: one quad whose UVs run over as many tiles as fit.
    const Vector2 uvScale((xMax - xMin) / tileWidth, (yMax - yMin) / tileHeight);
    if (fillCenter) {
        AddQuad(vh, Vector2(xMin, yMin) + origin, Vector2(xMax, yMax) + origin, c, Vector2::Scale(uvMin, uvScale),
                Vector2::Scale(uvMax, uvScale));
    }
}

void Image::GenerateFilledSprite(VertexHelper& vh, bool shouldPreserveAspect) const {
    vh.Clear();
    const float amount = Mathf::Clamp01(fillAmount);
    // The helper is already cleared, so a fill this small leaves an empty mesh.
    if (amount < 0.001f) return;
    Vector4 v = GetDrawingDimensions(shouldPreserveAspect);
    const Sprite* s = activeSprite();
    const Vector4 outer = s ? SpriteGeometry::OuterUV(*s) : Vector4::zero();
    float tx0 = outer.x, ty0 = outer.y, tx1 = outer.z, ty1 = outer.w;

    if (fillMethod == FillMethod::Horizontal) {
        const float fill = (tx1 - tx0) * amount;
        if (fillOrigin == 1) {
            // Position and UV lose the same share, so the sprite is cut off and not squeezed.
            // Filling a quarter from the right of 0 to 200 moves v.x to 150; the opposite origin
            // moves v.z to 50.
            v.x = v.z - (v.z - v.x) * amount;
            tx0 = tx1 - fill;
        } else {
            v.z = v.x + (v.z - v.x) * amount;
            tx1 = tx0 + fill;
        }
    } else if (fillMethod == FillMethod::Vertical) {
        const float fill = (ty1 - ty0) * amount;
        if (fillOrigin == 1) {
            v.y = v.w - (v.w - v.y) * amount;
            ty0 = ty1 - fill;
        } else {
            v.w = v.y + (v.w - v.y) * amount;
            ty1 = ty0 + fill;
        }
    }

    Vector3 xy[4] = {{v.x, v.y, 0}, {v.x, v.w, 0}, {v.z, v.w, 0}, {v.z, v.y, 0}};
    Vector3 uv[4] = {{tx0, ty0, 0}, {tx0, ty1, 0}, {tx1, ty1, 0}, {tx1, ty0, 0}};
    const Vector4 t(tx0, ty0, tx1, ty1);
    const Color32 c(color);
    const bool radial = fillMethod != FillMethod::Horizontal && fillMethod != FillMethod::Vertical;
    // Straight fills were cut above, and a full radial fill needs no splitting, so one quad serves
    // both.
    if (amount >= 1.0f || !radial) {
        AddQuad(vh, xy, c, uv);
        return;
    }
    if (fillMethod == FillMethod::Radial90) {
        // Here fillOrigin is itself the corner index, as Origin90 lists the corners in the quad's
        // own order.
        if (RadialCut(xy, uv, amount, fillClockwise, fillOrigin)) AddQuad(vh, xy, c, uv);
        return;
    }
    if (fillMethod == FillMethod::Radial180) {
        // Two halves, each a quarter-turn cut of its own.
        for (int side = 0; side < 2; ++side) {
            float fx0, fx1, fy0, fy1;
            // Picks which half is side 0, so that side 0 comes first in a clockwise sweep from any
            // origin: the left half from the bottom, the right half from the top.
            const int even = fillOrigin > 1 ? 1 : 0;
            if (fillOrigin == 0 || fillOrigin == 2) {
                fy0 = 0.0f;
                fy1 = 1.0f;
                fx0 = side == even ? 0.0f : 0.5f;
                fx1 = side == even ? 0.5f : 1.0f;
            } else {
                fx0 = 0.0f;
                fx1 = 1.0f;
                fy0 = side == even ? 0.5f : 0.0f;
                fy1 = side == even ? 1.0f : 0.5f;
            }
            SetCell(xy, uv, v, t, fx0, fx1, fy0, fy1);
            // At 0.75 clockwise side 0 gets 1.5, clamped to 1, and side 1 gets 0.5;
            // counterclockwise the two swap. The corner passed below is the one of the half that
            // touches the middle of the origin's edge.
            const float value = fillClockwise ? amount * 2.0f - static_cast<float>(side)
                                              : amount * 2.0f - static_cast<float>(1 - side);
            if (RadialCut(xy, uv, Mathf::Clamp01(value), fillClockwise, (side + fillOrigin + 3) % 4)) {
                AddQuad(vh, xy, c, uv);
            }
        }
        return;
    }
    // Radial360: four quarters around the centre.
    for (int corner = 0; corner < 4; ++corner) {
        const float fx0 = corner < 2 ? 0.0f : 0.5f;
        const float fx1 = corner < 2 ? 0.5f : 1.0f;
        const float fy0 = (corner == 0 || corner == 3) ? 0.0f : 0.5f;
        const float fy1 = (corner == 0 || corner == 3) ? 0.5f : 1.0f;
        SetCell(xy, uv, v, t, fx0, fx1, fy0, fy1);
        // The remainder is the quarter's turn in the sweep. At 0.6 clockwise from origin 0 the
        // quarters get 1, 1, 0.4 and 0 after clamping, and the last adds no quad. Corner + 2 is
        // the quarter's corner at the centre of the image, around which the sweep turns.
        const float value = fillClockwise ? amount * 4.0f - static_cast<float>((corner + fillOrigin) % 4)
                                          : amount * 4.0f - static_cast<float>(3 - ((corner + fillOrigin) % 4));
        if (RadialCut(xy, uv, Mathf::Clamp01(value), fillClockwise, (corner + 2) % 4)) AddQuad(vh, xy, c, uv);
    }
}

}  // namespace engine
