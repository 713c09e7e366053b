/*
 * Registers the icon widgets with the fields the engine should know, each concrete icon on top of
 * AbsItemIconBase.
 */
#include "game/shop/ShopModule.h"

#include "engine/assets/Fields.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/shop/icons/CommonItemIcon.h"
#include "game/shop/icons/PaintItemIcon.h"
#include "game/shop/icons/WheelItemIcon.h"

void RegisterShopModule() {
    // parentRect and itemID are not listed, because Init sets them at run time.
    SR_TYPE(AbsItemIconBase, rectTransform);
    SR_TYPE(CommonItemIcon, image_icon).Base<AbsItemIconBase>();
    SR_TYPE(PaintItemIcon, image_icon, image_bucket, oriColor, size).Base<AbsItemIconBase>();
    SR_TYPE(WheelItemIcon, image_fixed, image_changealbe_list, color_list).Base<AbsItemIconBase>();
}
