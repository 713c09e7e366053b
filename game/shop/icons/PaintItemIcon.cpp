/*
 * Shows a paint as a tinted bucket whose sprite arrives through a callback, so the image may
 * change after Draw has returned. The tint is separate and can be set before or after that.
 */
#include "game/shop/icons/PaintItemIcon.h"

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/managers/MyAAManager.h"

engine::Color PaintItemIcon::GetColor() const { return image_bucket ? image_bucket->color : engine::Color::white(); }

void PaintItemIcon::SetColor(engine::Color color) {
    if (image_bucket) image_bucket->color = color;
    // Multiplies each channel with oriColor: 0.5 by 0.5 gives 0.25. GetColor reads the bucket, so
    // it returns the unmixed tint.
    if (image_icon) image_icon->color = {oriColor.r * color.r, oriColor.g * color.g, oriColor.b * color.b, oriColor.a * color.a};
}

void PaintItemIcon::Draw(int id, int, RequestIconSource) {
    const engine::Ref<PaintItemIcon> self(this);
    MyAAManager::Instance()->RequestAAReturnHandler<engine::Sprite>("spriteAtlas_PaintIcon[" + std::to_string(id) + "]",
                                                                    [self](engine::Sprite* sprite) {
        // The widget or its bucket may be gone by the time the sprite arrives.
        if (!self || !self->image_bucket) return;
        self->image_bucket->sprite = engine::Ref<engine::Sprite>(sprite);
        self->image_bucket->rectTransform()->SetSizeDelta(self->size);
        if (self->image_icon) {
            self->image_icon->rectTransform()->SetSizeDelta(self->size);
            self->image_icon->gameObject()->SetActive(false);
        }
    });
}
