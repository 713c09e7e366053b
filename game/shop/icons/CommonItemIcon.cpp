/*
 * Draws an item with a single image: Draw picks the sprite, then adjusts the layout for vehicles,
 * shields and gold in the season pass. It builds on the fit made earlier by Init.
 */
#include "game/shop/icons/CommonItemIcon.h"

#include "engine/assets/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/shop/ItemIds.h"
#include "game/shop/ItemManager.h"

engine::Color CommonItemIcon::GetColor() const { return image_icon ? image_icon->color : engine::Color::white(); }

void CommonItemIcon::SetColor(engine::Color color) {
    if (image_icon) image_icon->color = color;
}

void CommonItemIcon::Draw(int id, int count, RequestIconSource requestSource) {
    if (!image_icon) return;
    if (id == ItemIds::NoAds) {
        image_icon->sprite = engine::Ref<engine::Sprite>(
            MyAAManager::Instance()->RequestAAReturnHandler<engine::Sprite>(ItemManager::NoAdsSprite).WaitForCompletion());
        return;
    }
    image_icon->sprite = engine::Ref<engine::Sprite>(ItemManager::Instance()->TryGetItemIcon(id, count, nullptr, requestSource));
    if (!rectTransform) return;
    if (id >= ItemIds::VehicleMin - 1 && id <= ItemIds::VehicleMax) {
        // 2000000 takes the vehicle layout too.
        rectTransform->SetPivot({0.5f, 0.3f});
        // Replaces the zero position set by Init.
        rectTransform->SetAnchoredPosition({0, -12});
    } else if (id == ItemIds::Shield) {
        rectTransform->SetPivot({0.44f, 0.5f});
    } else if (id == ItemIds::Gold && requestSource == RequestIconSource::Pass) {
        image_icon->SetNativeSize();
        // Undoes the scale from RefreshSize so gold appears at its sprite's own size; calling
        // RefreshSize later would fit it to the parent again.
        rectTransform->SetLocalScale(engine::Vector3::one());
    }
}
