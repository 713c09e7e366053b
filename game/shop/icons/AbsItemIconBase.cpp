/*
 * Puts an icon under its parent, fits it and then lets the subclass draw it. Draw comes last, so
 * it may replace the position or scale set before.
 */
#include "game/shop/icons/AbsItemIconBase.h"

#include <algorithm>

#include "engine/ui/layout/RectTransform.h"

void AbsItemIconBase::SetColor(engine::Color) {}

void AbsItemIconBase::Init(int id, int count, engine::RectTransform* parent, RequestIconSource requestSource) {
    transform()->SetParent(parent, false);
    parentRect = engine::Ref<engine::RectTransform>(parent);
    itemID = id;
    if (rectTransform) rectTransform->SetAnchoredPosition3D(engine::Vector3::zero());
    RefreshSize();
    Draw(id, count, requestSource);
}

void AbsItemIconBase::RefreshSize() {
    if (!rectTransform || !parentRect) return;
    const engine::Vector2 own = rectTransform->rect().size();
    const engine::Vector2 parent = parentRect->rect().size();
    // A parent without a size leaves the scale alone and avoids a division by zero.
    if (parent.x <= 0 || parent.y <= 0) return;
    // A 300x100 icon in a 150x100 parent gives ratios 2 and 1; the larger wins, so the scale is
    // 1/2.
    const float factor = std::max(own.x / parent.x, own.y / parent.y);
    if (factor <= 0) return;
    rectTransform->SetLocalScale(engine::Vector3::one() * (1 / factor));
}
