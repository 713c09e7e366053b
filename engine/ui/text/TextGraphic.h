#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextGenerator.h"

namespace engine {

// A label: text laid out in the rect (see TextGenerator for the wrapping and RichTextParser for the tags),
// drawn as one quad a glyph with the font atlas's texture, inline sprites as quads of their own textures.
// Tag colours keep the label's alpha, so fading the label fades them too. As a layout element it asks for
// its text's size, so a size fitter makes it as tall as its text.
class TextGraphic : public Graphic, public ILayoutElement {
public:
    std::string text;
    // The default font when not set.
    Ref<Font> font;
    float fontSize = 14.0f;
    // Auto-size: the label draws at the largest whole size from fontSizeMax down to fontSizeMin at which the
    // text fits its rect (wrapped at its width when wrapping), and at fontSizeMin when none fits. Preferred
    // sizes stay those of fontSize.
    bool enableAutoSizing = false;
    float fontSizeMin = 10.0f;
    float fontSizeMax = 72.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Where <sprite name=X> looks X up; the shared default when not set.
    Ref<SpriteAtlas> spriteAsset;

    // The atlas every label without its own sprite asset uses.
    static void SetDefaultSpriteAsset(SpriteAtlas* atlas);

    Font* activeFont() const;
    Texture* mainTexture() const override;
    void AppendDrawItems(std::vector<UIDrawItem>& items) const override;

    // The size the last rebuild drew at: fontSize, or the one auto-size chose. These, like mesh(), first build
    // what the last canvas update left to build.
    float fontSizeUsed() const;
    // The layout of the last rebuild.
    const TextLayout& layout() const;
    // Meshes of the inline sprites of the last rebuild, one per texture.
    const std::vector<std::pair<Texture*, UIMesh>>& spriteMeshes() const;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void AppendMeshInputs(MeshInputs& inputs) const override;

private:
    // What a preferred size was last worked out from, and what it came to: layout groups ask each label
    // for its sizes several times a frame, and laying the text out is the costly part.
    struct PreferredSize {
        MeshInputs inputs;
        // The inline sprites the layout looked up, and whether each was there and how big.
        std::vector<std::string> spriteNames;
        MeshInputs sprites;
        float value = 0.0f;
    };

    TextSettings Settings() const;
    // The largest whole size in [fontSizeMin, fontSizeMax] at which the text fits the settings' rect.
    float AutoSize(TextSettings settings) const;
    // axis 0 the width, 1 the height.
    float Preferred(int axis) const;
    void AppendPreferredInputs(MeshInputs& inputs, int axis) const;
    // Those of the label's own fields.
    void AppendTextInputs(MeshInputs& inputs, int axis) const;
    static void AppendSprite(MeshInputs& inputs, const Sprite* sprite);
    const SpriteAtlas* activeSpriteAsset() const;
    const Sprite* FindSprite(std::string_view name) const;

    TextLayout layout_;
    float fontSizeUsed_ = 0.0f;
    std::vector<std::pair<Texture*, UIMesh>> spriteMeshes_;
    mutable PreferredSize preferred_[2];
};

}  // namespace engine
