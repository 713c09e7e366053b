#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/frame/events/Event.h"
#include "game/frame/managers/AbsManager.h"
#include "game/frame/tables/SO_AllPaint.h"
#include "game/frame/tables/SO_AllWheels.h"
#include "game/frame/tables/SO_CarConfig.h"
#include "game/frame/tables/SO_CarCustomizePartsConfig.h"
#include "game/frame/tables/SO_Item.h"
#include "game/frame/tables/SO_NeonLamp.h"
#include "game/shop/ItemIds.h"
#include "game/shop/OwnItemSet.h"
#include "game/shop/icons/AbsItemIconBase.h"

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

// What the player has: gold, NOS, shields, the owned items and the modification-part counts. The one place
// that grants by item identifier and spends currencies; every change is on disk before the call returns.
// Spends are never refused: callers compare the balance first.
class ItemManager : public AbsManagerSingleton<ItemManager> {
public:
    engine::Ref<SO_Item> soItem;
    std::unordered_map<int, const Item*> itemDic;  // ID -> row of soItem

    int Gold = 10000;  // replaced by the save in Init
    int NOS = 0;
    int Shield = 0;

    // Loads the owned set and the currencies, the item table and the rated flag. A damaged record is set
    // aside under a backup key and its defaults are used.
    void Init() override;
    // Grants the first vehicle on a fresh save, before the garage selects one; completes at once.
    engine::Task<> AfterInitWait() override;

    // Grants by identifier: currencies are added, parts counted, vehicles come with their default wheel,
    // paint and tyre mark and a garage record, anything else from 1000004 up joins the owned set. An empty
    // `sceneName` sends no analytics for owned items.
    void AddItem(int itemID, int count, bool isSendEvent, std::string_view sceneName);
    // Add a signed amount; a negative one spends, with no lower bound.
    void AddGold(int gold, bool isSendEvent, std::string_view sceneName);
    void AddNOS(int nos, bool isSendEvent, std::string_view sceneName);
    void AddShield(int shield, bool isSendEvent, std::string_view sceneName);

    void SaveCurrency() const;
    void SaveOwnItemList();

    // Loaded on first use; never empty: it always holds the default tyre mark. Grants go through AddItem,
    // which also saves.
    OwnItemSet& OwnItemHashSet();
    // Part identifier -> count, loaded on first use.
    const std::map<int, int>& carCustomizeMaterialsDic();

    // Uses one part: its count drops by one, not below 0. Nothing for a part never counted.
    void CostPop(int itemId);
    // The part's count, -1 when it was never counted.
    int GetPopCountById(int itemId);
    // The row of the highest owned part of each group, or null; `count` gets its count, -1 without one.
    const CarCustomizePartsConfig* FindCarCustomizePartsConfigEngine(int& count);
    const CarCustomizePartsConfig* FindCarCustomizePartsConfigAccelerate(int& count);
    const CarCustomizePartsConfig* FindCarCustomizePartsConfigWheel(int& count);
    // Bounds exclusive. Throws when the highest counted part has no row in the part table.
    const CarCustomizePartsConfig* GetHighestCarCustomizePartsConfig(int minID, int maxID, int& count);

    // For the selected vehicle, the fitted one first (the tyre mark second, after the default).
    std::vector<WheelConfig> FindAllWheelByCarID();
    std::vector<PaintConfig> FindAllOwnPaint();
    std::vector<NeonLampConfig> FindAllOwnNeonLamp();

    static engine::Ref<SO_CarConfig> soCarConfig() { return SO_CarConfig::Instance(); }
    static engine::Ref<SO_AllWheels> soAllWheels() { return SO_AllWheels::Instance(); }
    static engine::Ref<SO_AllPaint> soAllPaint() { return SO_AllPaint::Instance(); }
    static engine::Ref<SO_NeonLamp> soAllNeonLamp() { return SO_NeonLamp::Instance(); }

    // Icons. The sprite of an item: for the pass, the shop's sprites of the currencies; else what the item
    // table names, by addressable key or inside the atlas of the identifier's range (pass `atlas` when drawing
    // many of one range). Blocks until it is loaded; null when the item has no icon.
    engine::Sprite* TryGetItemIcon(int itemID, int itemCount, engine::SpriteAtlas* atlas, RequestIconSource source);
    // The same by addressable key, handed over when loaded; never called back for an item the table lacks.
    void TryGetItemIconAsync(int itemID, int itemCount, std::function<void(engine::Sprite*)> callback);
    // A new widget for the item, not yet placed: paints and wheels have their own, the rest the common one.
    // The caller owns it.
    AbsItemIconBase* GetItemIconObject(int id);

    static constexpr const char* CommonItemIconKey = "CommonItemIcon";
    static constexpr const char* PaintItemIconKey = "PaintItemIcon";
    static constexpr const char* NoAdsSprite = "spriteAtlas_Common[去广告]";
    engine::Ref<AbsItemIconBase> commonItemIconTemplate;
    engine::Ref<AbsItemIconBase> paintItemIconTemplate;
    std::map<int, engine::Ref<AbsItemIconBase>> wheelTemplateDic;

    bool beenRate() const { return beenRate_; }
    // After the player rated the game.
    void SetBeenFirstRate();

private:
    void ReadCurrency();
    static void LoadIconTemplate(const char* key, engine::Ref<AbsItemIconBase> ItemManager::*slot);
    AbsItemIconBase* Copy(const engine::Ref<AbsItemIconBase>& original, const std::string& key);
    void SaveMaterials() const;
    // One currency: analytics under `name`, the balance, the event, the save.
    void AddCurrency(int& balance, int amount, const char* name, const EventOf<int>& event, bool isSendEvent,
                     std::string_view sceneName);
    std::map<int, int>& Materials();

    bool beenRate_ = false;
    std::optional<std::map<int, int>> _carCustomizeMaterialsDic;
    std::optional<OwnItemSet> ownItemHashSet;
};
