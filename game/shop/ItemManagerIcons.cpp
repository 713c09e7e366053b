/*
 * Finds item sprites and builds item icon widgets from templates loaded by addressable key.
 * Sprites come from fixed keys for the pass, or else from the row in itemDic, so Init must have
 * filled that map. Widgets are copies of cached templates: the common and paint ones are requested
 * at start-up through LoadIconTemplate, while those of the wheels are loaded one by one on demand.
 * A template that has not arrived when a widget is wanted is loaded on the spot, blocking the
 * caller.
 */
#include <stdexcept>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/shop/ItemIds.h"
#include "game/shop/ItemManager.h"

namespace {

// Blocks the calling thread until the asset has finished loading, so it can stall a frame when the
// asset is not ready.
template <class T>
T* LoadNow(const std::string& key) {
    return MyAAManager::Instance()->RequestAAReturnHandler<T>(key).WaitForCompletion();
}

// The currencies as the pass shows them.
const char* PassSprite(int itemID) {
    switch (itemID) {
        case ItemIds::Gold: return "spriteAtlas_Shop_Icon[钱1]";
        case ItemIds::NOS: return "spriteAtlas_Shop_Icon[氮气1]";
        case ItemIds::Shield: return "spriteAtlas_Shop_Icon[盾1]";
        default: return nullptr;
    }
}

const char* AtlasOfGroup(int itemID) {
    // Integer division gives the range: 2010003 / 10000 is 201, less 200 is 1, the paint atlas.
    // Wheels give 3 and throw, so their rows must name a sprite by addressable key.
    switch (itemID / 10000 - 200) {
        case 0: return "spriteAtlas_CarIcon";
        case 1: return "spriteAtlas_PaintIcon";
        case 2: return "spriteAtlas_NeonLamp";
        default: throw std::runtime_error("此处不该有其他值");
    }
}

}  // namespace

engine::Sprite* ItemManager::TryGetItemIcon(int itemID, int, engine::SpriteAtlas* atlas, RequestIconSource source) {
    // The range test also takes in NoAds (-1), for which PassSprite has no key, so the pass gets
    // null and the item table is not consulted.
    if (itemID <= ItemIds::Shield && source == RequestIconSource::Pass) {
        const char* key = PassSprite(itemID);
        return key ? LoadNow<engine::Sprite>(key) : nullptr;
    }
    auto it = itemDic.find(itemID);
    if (it == itemDic.end() || it->second->IconType == ItemIconType::Auto) return nullptr;
    const Item& row = *it->second;
    if (row.IconType == ItemIconType::AAPath) return LoadNow<engine::Sprite>(row.Icon);
    // Worked out even when the caller passes an atlas, so an ID outside the three ranges throws
    // either way.
    const char* group = AtlasOfGroup(itemID);
    if (!atlas) atlas = LoadNow<engine::SpriteAtlas>(group);
    return atlas ? atlas->GetSprite(row.Icon) : nullptr;
}

void ItemManager::TryGetItemIconAsync(int itemID, int, std::function<void(engine::Sprite*)> callback) {
    auto it = itemDic.find(itemID);
    if (it == itemDic.end()) return;
    // The row's Icon is used as the key without looking at IconType, so this suits rows that name
    // an addressable sprite. The callback is moved into the handler because the load may finish
    // after this call has returned.
    MyAAManager::Instance()->RequestAAReturnHandler<engine::Sprite>(
        it->second->Icon, [callback = std::move(callback)](engine::Sprite* sprite) {
            if (callback) callback(sprite);
        });
}

void ItemManager::LoadIconTemplate(const char* key, engine::Ref<AbsItemIconBase> ItemManager::*slot) {
    // `slot` is a pointer to member, applied to the instance when the load finishes. A failed load
    // leaves the slot empty, and GetItemIconObject then tries again.
    MyAAManager::Instance()->RequestAAReturnHandler<engine::GameObject>(key, [slot](engine::GameObject* go) {
        if (go) ItemManager::Instance()->*slot = engine::Ref<AbsItemIconBase>(go->GetComponent<AbsItemIconBase>());
    });
}

AbsItemIconBase* ItemManager::Copy(const engine::Ref<AbsItemIconBase>& original, const std::string& key) {
    // Reached with an empty template when its load failed; throwing here names the key instead of
    // failing inside the copy.
    if (!original) throw std::runtime_error("ItemManager: the icon template \"" + key + "\" has no item icon");
    return engine::Object::Instantiate(*original->gameObject())->GetComponent<AbsItemIconBase>();
}

AbsItemIconBase* ItemManager::GetItemIconObject(int id) {
    // A widget asked for before its start-up load finished waits for it here.
    auto ensure = [](engine::Ref<AbsItemIconBase>& slot, const char* key) {
        if (slot) return;
        if (engine::GameObject* go = LoadNow<engine::GameObject>(key))
            slot = engine::Ref<AbsItemIconBase>(go->GetComponent<AbsItemIconBase>());
    };
    if (id > ItemIds::PaintMin && id < ItemIds::TyreMarkMin) {
        ensure(paintItemIconTemplate, PaintItemIconKey);
        return Copy(paintItemIconTemplate, PaintItemIconKey);
    }
    if (id >= ItemIds::WheelMin && id <= ItemIds::WheelMax) {
        const std::string key = "wheelItemIcon_" + std::to_string(id);
        // operator[] adds an empty entry that the load below fills through this reference, so a
        // later request for the same wheel reuses the template.
        engine::Ref<AbsItemIconBase>& wheel = wheelTemplateDic[id];
        if (!wheel) {
            engine::GameObject* go = LoadNow<engine::GameObject>(key);
            if (go) wheel = engine::Ref<AbsItemIconBase>(go->GetComponent<AbsItemIconBase>());
        }
        if (wheel) return Copy(wheel, key);
        // A wheel without its own template still shows, through its table sprite.
        wheelTemplateDic.erase(id);
        engine::Log::ErrorF("ItemManager: no icon template \"{0}\"; the common icon shows the wheel", key);
    }
    ensure(commonItemIconTemplate, CommonItemIconKey);
    return Copy(commonItemIconTemplate, CommonItemIconKey);
}
