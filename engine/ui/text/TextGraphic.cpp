/*
 * Turns a label's text into glyph quads and inline sprite quads, and answers layout's questions
 * about the size it wants. Both paths gather their parameters through Settings(). The mesh path
 * then picks a font size, generates the layout and walks its placed elements, while the
 * preferred-size path caches one answer per axis. The layout, the size used and the sprite meshes
 * are by-products of a rebuild, so their accessors have pending meshes built first. The input
 * lists must name whatever a result depends on, or a change would leave stale output behind.
 */
#include "engine/ui/text/TextGraphic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/SpriteGeometry.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {
namespace {

// State common to all labels. The reported names are kept without their atlas, so a name missing
// from two atlases is logged once, for the first label that asked.
struct SharedSprites {
    Ref<SpriteAtlas> atlas;
    std::set<std::string, std::less<>> reported;
};

// Built on the first call, so it can be used during static initialisation whatever the order of
// the source files.
SharedSprites& Shared() {
    static SharedSprites shared;
    return shared;
}

// The flag exists to have its initialiser run at start-up. A reset drops the reference to the
// shared atlas and forgets the reported names, so missing sprites are logged again afterwards.
const bool registered = [] {
    Runtime::OnReset([] { Shared() = SharedSprites(); });
    return true;
}();

// Corners of a quad turned about its centre.
void Rotate(Vector3 (&corners)[4], float degrees) {
    if (degrees == 0.0f) return;
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre.
    const Vector3 centre = (corners[0] + corners[2]) / 2.0f;
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    for (Vector3& p : corners) {
        const Vector3 d = p - centre;
        // Positive angles turn counterclockwise with y up: at 90 degrees an offset of (1, 0)
        // becomes (0, 1).
        p = centre + Vector3(d.x * c - d.y * s, d.x * s + d.y * c, 0.0f);
    }
}

// Corners must come as bottom-left, top-left, top-right, bottom-right, and uv as left, bottom,
// right, top; another order would mirror or twist the image.
void AddQuad(VertexHelper& vh, const Vector3 (&corners)[4], Color32 color, Vector4 uv) {
    // Taken before the vertices go in, so the triangles index this quad and not an earlier one.
    const int start = vh.currentVertCount();
    vh.AddVert(corners[0], color, Vector2(uv.x, uv.y));
    vh.AddVert(corners[1], color, Vector2(uv.x, uv.w));
    vh.AddVert(corners[2], color, Vector2(uv.z, uv.w));
    vh.AddVert(corners[3], color, Vector2(uv.z, uv.y));
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

}  // namespace

void TextGraphic::SetDefaultSpriteAsset(SpriteAtlas* atlas) { Shared().atlas = Ref<SpriteAtlas>(atlas); }

Font* TextGraphic::activeFont() const { return font ? font.get() : Font::Default(); }

Texture* TextGraphic::mainTexture() const {
    Font* f = activeFont();
    return f ? &f->atlas() : nullptr;
}

const SpriteAtlas* TextGraphic::activeSpriteAsset() const {
    return spriteAsset ? spriteAsset.get() : Shared().atlas.get();
}

const Sprite* TextGraphic::FindSprite(std::string_view name) const {
    const SpriteAtlas* atlas = activeSpriteAsset();
    const Sprite* sprite = atlas ? atlas->GetSprite(name) : nullptr;
    // Lookups recur with every size query and rebuild; emplace succeeds just the first time for a
    // name, which keeps one missing sprite from flooding the log. Having no atlas at all counts as
    // missing too.
    if (!sprite && Shared().reported.emplace(name).second) {
        Log::WarningF("Text \"{0}\": no inline sprite named \"{1}\"", gameObject()->name, name);
    }
    return sprite;
}

TextSettings TextGraphic::Settings() const {
    TextSettings s;
    s.font = activeFont();
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    if (const RectTransform* rt = rectTransform()) s.extents = rt->rect().size();
    // The callback holds a bare pointer to this label, so the settings must not outlive it.
    s.findSprite = [this](std::string_view name) { return FindSprite(name); };
    return s;
}

float TextGraphic::fontSizeUsed() const {
    Canvas::BuildMeshes();
    return fontSizeUsed_;
}

const TextLayout& TextGraphic::layout() const {
    Canvas::BuildMeshes();
    return layout_;
}

const std::vector<std::pair<Texture*, UIMesh>>& TextGraphic::spriteMeshes() const {
    Canvas::BuildMeshes();
    return spriteMeshes_;
}

float TextGraphic::preferredWidth() const { return Preferred(0); }

float TextGraphic::preferredHeight() const { return Preferred(1); }

// What TextGenerator's preferred sizes read, besides the inline sprites: the unwrapped width needs neither
// the line spacing nor the rect; the height wraps at the rect's width. Glyph bitmaps (the atlas) play no part.
void TextGraphic::AppendPreferredInputs(MeshInputs& inputs, int axis) const {
    AppendTextInputs(inputs, axis);
    if (axis == 1 && horizontalOverflow == HorizontalWrapMode::Wrap) inputs.Add(CachedRect().width);
}

void TextGraphic::AppendTextInputs(MeshInputs& inputs, int axis) const {
    inputs.Add(std::string_view(text));
    const Font* f = activeFont();
    inputs.Add(f);
    // A font freed and another loaded at the same address has other metrics.
    if (f) inputs.Add(f->GetInstanceID());
    inputs.Add(fontSize);
    inputs.Add(richText);
    if (axis == 0) return;
    inputs.Add(lineSpacing);
    inputs.Add(horizontalOverflow);
}

// The presence flag is added even for null, so a sprite that appears or disappears changes the
// inputs.
void TextGraphic::AppendSprite(MeshInputs& inputs, const Sprite* sprite) {
    inputs.Add(sprite != nullptr);
    if (sprite) inputs.Add(sprite->rect);
}

// A cached value is reused after two checks: the label's own inputs must match, and the sprite
// names recorded last time must still resolve to the same presence and rects. The second check
// needs the first, because the recorded names belong to that text.
float TextGraphic::Preferred(int axis) const {
    PreferredSize& cached = preferred_[static_cast<std::size_t>(axis)];
    MeshInputs current;
    AppendPreferredInputs(current, axis);
    if (current == cached.inputs) {
        // The same text looks up the same names; a sprite only counts by being there and by its size.
        MeshInputs sprites;
        for (const std::string& name : cached.spriteNames) AppendSprite(sprites, FindSprite(name));
        if (sprites == cached.sprites) return cached.value;
    }
    // The entry is reset before laying out, since the lookup callback below appends to it during
    // the layout.
    cached.inputs = current;
    cached.spriteNames.clear();
    cached.sprites.Clear();
    TextSettings s = Settings();
    s.findSprite = [this, &cached](std::string_view name) {
        const Sprite* sprite = FindSprite(name);
        // Names are recorded in lookup order, repeats included, so replaying them above yields the
        // same sequence of inputs.
        cached.spriteNames.emplace_back(name);
        AppendSprite(cached.sprites, sprite);
        return sprite;
    };
    cached.value = axis == 0 ? TextGenerator::PreferredWidth(text, s) : TextGenerator::PreferredHeight(text, s);
    return cached.value;
}

// Takes the settings by value because each trial size is written into them.
float TextGraphic::AutoSize(TextSettings settings) const {
    // Absorbs rounding, so text that exactly fills the rect still counts as fitting.
    const float tolerance = 1e-3f;
    auto fits = [&](float size) {
        settings.fontSize = size;
        if (TextGenerator::PreferredHeight(text, settings) > settings.extents.y + tolerance) return false;
        // Wrapped text is broken to the rect's width, so the width is tested just for overflowing
        // text.
        return settings.horizontalOverflow == HorizontalWrapMode::Wrap ||
               TextGenerator::PreferredWidth(text, settings) <= settings.extents.x + tolerance;
    };
    // Fitting only gets harder as the size grows, so the largest size that fits is found by halving.
    int low = static_cast<int>(std::ceil(fontSizeMin));
    // Keeps the range from turning inside out: limits of 10.5 and 10.9 give low 11 and floor 10,
    // so high becomes 11.
    int high = std::max(low, static_cast<int>(std::floor(fontSizeMax)));
    if (fits(static_cast<float>(high))) return static_cast<float>(high);
    // Here high is known not to fit, and low either fits or is the untried minimum. From 10 to 72
    // with 30 the largest fit, the middles are 41, 25, 33, 29, 31 and 30, ending with low 30 and
    // high 31.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (fits(static_cast<float>(middle)) ? low : high) = middle;
    }
    return static_cast<float>(low);
}

void TextGraphic::OnPopulateMesh(VertexHelper& vh) {
    // Old output is cleared before the font check, so a label without a font draws nothing.
    vh.Clear();
    spriteMeshes_.clear();
    Font* f = activeFont();
    if (!f) {
        layout_ = TextLayout();
        return;
    }
    const Rect r = GetPixelAdjustedRect();
    TextSettings settings = Settings();
    if (enableAutoSizing) settings.fontSize = AutoSize(settings);
    fontSizeUsed_ = settings.fontSize;
    layout_ = TextGenerator::Generate(text, settings);
    // Glyphs are rendered at the screen's pixel size for the canvas's scale.
    const Canvas* c = canvas();
    // A world-space canvas has no fixed scale to screen pixels, so one unit counts as one pixel
    // there.
    const float pixelsPerUnit = c && c->effectiveRenderMode() != RenderMode::WorldSpace ? c->scaleFactor() : 1.0f;
    const FontAtlas& atlas = f->atlas();
    // Remembered before fetching glyphs, as a fetch can add to the atlas and move its version.
    const std::uint64_t atlasVersion = atlas.version();
    const Vector2 origin(r.xMin(), r.yMax());

    for (const TextLayout::Placed& p : layout_.placed) {
        const TextElement& e = layout_.elements[static_cast<std::size_t>(p.element)];
        Color tint = color;
        // Alphas multiply: a tag at 0.5 on a label at 0.5 draws at 0.25.
        if (e.hasColor) tint = Color(e.color.r, e.color.g, e.color.b, e.color.a * color.a);
        if (e.kind == TextElement::Kind::Character) {
            const int pixels = std::max(1, static_cast<int>(std::lround(e.size * pixelsPerUnit)));
            const Font::Glyph* glyph = f->GetGlyph(e.character, pixels, e.bold);
            // Characters without a bitmap, such as spaces, add no quad; their advance is already
            // in the layout.
            if (!glyph || glyph->atlasRect.width <= 0.0f) continue;
            // Brings bitmap pixels back to layout units and undoes the rounding: size 14 at 1.5
            // pixels per unit uses 21 pixels, so a bitmap 12 pixels wide covers 8 units.
            const float scale = e.size / static_cast<float>(pixels);
            const float x0 = origin.x + p.x + glyph->left * scale;
            const float y1 = origin.y + p.baseline + glyph->top * scale;
            const float x1 = x0 + glyph->atlasRect.width * scale;
            const float y0 = y1 - glyph->atlasRect.height * scale;
            Vector3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
            Rotate(corners, e.rotation);
            const Rect& a = glyph->atlasRect;
            // Read after the glyph is fetched, since that may have made the atlas taller and the
            // UVs must divide by the current size.
            const auto w = static_cast<float>(atlas.width());
            const auto h = static_cast<float>(atlas.height());
            AddQuad(vh, corners, Color32(tint), Vector4(a.xMin() / w, a.yMin() / h, a.xMax() / w, a.yMax() / h));
        } else if (e.kind == TextElement::Kind::Sprite) {
            const Sprite* sprite = FindSprite(e.spriteName);
            if (!sprite) continue;
            const float x0 = origin.x + p.x;
            // The sprite spans the font's descender to ascender and the full advance, so it sits
            // in the line like a letter.
            const float y0 = origin.y + p.baseline + f->Descender(e.size);
            const float y1 = origin.y + p.baseline + f->Ascender(e.size);
            Vector3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x0 + p.advance, y1, 0}, {x0 + p.advance, y0, 0}};
            Rotate(corners, e.rotation);
            Texture* texture = sprite->texture();
            // Sprites sharing a texture share a mesh, and so a draw item; the meshes keep the
            // order of first use.
            auto it = std::find_if(spriteMeshes_.begin(), spriteMeshes_.end(),
                                   [texture](const auto& m) { return m.first == texture; });
            if (it == spriteMeshes_.end()) it = spriteMeshes_.insert(spriteMeshes_.end(), {texture, UIMesh()});
            // Inline sprites show their own colours, faded with the label.
            VertexHelper spriteVertices;
            AddQuad(spriteVertices, corners, Color32(Color(1, 1, 1, color.a)), SpriteGeometry::OuterUV(*sprite));
            UIMesh quad;
            spriteVertices.FillMesh(quad);
            // The quad's own indices count from 0, so they are shifted by the vertices already
            // there, 4 for the second sprite. This must be read before the insert.
            const int start = static_cast<int>(it->second.vertices.size());
            it->second.vertices.insert(it->second.vertices.end(), quad.vertices.begin(), quad.vertices.end());
            for (int i : quad.indices) it->second.indices.push_back(start + i);
        }
    }
    // Glyphs added during this pass may have moved UVs already written, here or in other labels
    // using the atlas. Comparing versions avoids raising the change when nothing was added.
    if (atlas.version() != atlasVersion) SharedInputsChanged();
}

void TextGraphic::AppendMeshInputs(MeshInputs& inputs) const {
    Graphic::AppendMeshInputs(inputs);
    // The text laid out as for its preferred height: text, font, size, rich text, spacing, wrapping (the rect
    // is in the base's).
    AppendTextInputs(inputs, 1);
    // Any glyph added moves the version; a taller atlas moves every glyph's UVs.
    if (Font* f = activeFont()) inputs.Add(f->atlas().version());
    inputs.Add(alignment);
    inputs.Add(verticalOverflow);
    inputs.Add(enableAutoSizing);
    inputs.Add(fontSizeMin);
    inputs.Add(fontSizeMax);
    inputs.Add(activeSpriteAsset());
    // Inline sprites are sized by their rects and mapped by their textures' sizes. A name the atlas lacks
    // stays missing while the atlas is the same.
    if (spriteMeshes_.empty()) return;
    for (const TextElement& e : layout_.elements) {
        if (e.kind != TextElement::Kind::Sprite) continue;
        const Sprite* sprite = FindSprite(e.spriteName);
        AppendSprite(inputs, sprite);
        if (!sprite) continue;
        const Texture* t = sprite->texture();
        inputs.Add(t);
        if (t) {
            inputs.Add(t->width());
            inputs.Add(t->height());
        }
    }
}

void TextGraphic::AppendDrawItems(std::vector<UIDrawItem>& items) const {
    Graphic::AppendDrawItems(items);
    // Copied because the pushes below may reallocate the vector. The base call must have left at
    // least one item, which serves as the template for the sprite items.
    const UIDrawItem glyphs = items.back();
    for (const auto& [texture, spriteMesh] : spriteMeshes_) {
        UIDrawItem item = glyphs;
        // Points into spriteMeshes_, so the item is valid only until the next rebuild clears that
        // list.
        item.mesh = &spriteMesh;
        item.texture = texture;
        items.push_back(item);
    }
}

}  // namespace engine
