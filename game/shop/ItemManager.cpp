/*
 * Holds the player's balances, part counts and owned set, and routes a grant by the range its ID
 * falls in. Init reads the balances and owned set and indexes the item table; AfterInitWait then
 * grants the first vehicle if it is missing, so it has to follow Init. AddItem sends currencies to
 * AddCurrency, parts to the counted map and the rest to the owned set, with a vehicle calling
 * AddItem again for its defaults. The list methods at the end filter the owned set by ID range and
 * turn the IDs into table rows for the selected vehicle.
 */
#include "game/shop/ItemManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/garage/GarageManager.h"
#include "game/sdk/services/MyUploadManager.h"

namespace {

// "g,n,s" as three decimal integers; anything else is no record.
std::optional<std::array<int, 3>> ParseCurrency(std::string_view text) {
    // from_chars accepts no leading space or plus sign and reports a number too large for int, so
    // such texts are rejected too. "5,6,7" gives {5, 6, 7}, while "5,6" fails at the missing
    // second comma.
    std::array<int, 3> values{};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto [next, ec] = std::from_chars(p, end, values[i]);
        if (ec != std::errc{}) return std::nullopt;
        p = next;
        if (i + 1 < values.size()) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    // A longer list keeps its first three fields, as the record was always read.
    if (p != end && *p != ',') return std::nullopt;
    return values;
}

template <class Row>
const Row& RowById(const std::vector<Row>& rows, int id, const char* table) {
    // The result refers into `rows`, so it is good only while that vector stays unchanged. An
    // unknown ID throws with the table's name in the message, so callers need no test for a
    // missing row.
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.ID == id; });
    if (it == rows.end()) throw std::runtime_error(std::string(table) + ": no row with ID " + std::to_string(id));
    return *it;
}

// Turns a table that did not load into an exception naming its path, so callers can use the
// reference without a null check.
template <class T>
T& Loaded(const engine::Ref<T>& table, const char* path) {
    if (!table) throw std::runtime_error(std::string("ItemManager: cannot load ") + path);
    return *table;
}

// Moves `id` to `index` when it stands further back.
void MoveForward(std::vector<int>& ids, int id, std::size_t index) {
    // An ID that is absent, or already at or before `index`, leaves the list as it is. Moving 9 to
    // index 1 in {5, 7, 9} gives {5, 9, 7}; the others keep their relative order.
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end() || static_cast<std::size_t>(it - ids.begin()) <= index) return;
    ids.erase(it);
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(index), id);
}

// Both bounds are inclusive. The result keeps the order in which the items were first owned, and
// the wheel and paint lists show that order after the fitted one.
std::vector<int> OwnedBetween(const OwnItemSet& owned, int min, int max) {
    std::vector<int> ids;
    for (int id : owned) {
        if (id >= min && id <= max) ids.push_back(id);
    }
    return ids;
}

}  // namespace

void ItemManager::Init() {
    OwnItemHashSet();
    ReadCurrency();
    soItem = engine::Resources::Load<SO_Item>(SO_Item::ResourcePath);
    const SO_Item& table = Loaded(soItem, SO_Item::ResourcePath);
    // The map holds pointers into soItem's rows, so the two must be replaced together. Clearing it
    // also lets Init run again without the duplicate check below firing on the old entries.
    itemDic.clear();
    for (const Item& row : table.ItemList) {
        // emplace keeps the earlier row when an ID repeats, which would hide the later one, so a
        // duplicate stops the start-up instead.
        if (!itemDic.emplace(row.ID, &row).second) {
            throw std::runtime_error(std::string(SO_Item::ResourcePath) + ": ItemList holds ID " +
                                     std::to_string(row.ID) + " twice");
        }
    }
    beenRate_ = engine::PlayerPrefs::GetInt(ConstSaveKey::BEEN_RATE_KEY, 0) != 0;
    wheelTemplateDic.clear();
}

engine::Task<> ItemManager::AfterInitWait() {
    // On a fresh save the set holds just the default tyre mark, so the vehicle and its default
    // parts are granted here; later runs find the ID and skip this. The empty scene name keeps the
    // grant out of the analytics.
    if (!OwnItemHashSet().contains(ItemIds::FirstVehicle)) AddItem(ItemIds::FirstVehicle, 1, true, "");
    // Not waited for: a widget asked for before they arrive loads its template then.
    LoadIconTemplate(CommonItemIconKey, &ItemManager::commonItemIconTemplate);
    LoadIconTemplate(PaintItemIconKey, &ItemManager::paintItemIconTemplate);
    return engine::Task<>::CompletedTask();
}

void ItemManager::ReadCurrency() {
    // Zeroed first so that each early return below, the one for a missing record included, leaves
    // all three at 0. The 10000 in the header therefore does not survive Init.
    Gold = NOS = Shield = 0;
    std::string text;
    switch (engine::EncryptedPrefs::TryGetString(ConstSaveKey::CURRENCY_SAVE_KEY, text)) {
        case engine::PrefsStatus::Missing: return;
        case engine::PrefsStatus::WrongType:
            TotalExtend::SetAsideUnreadable(ConstSaveKey::CURRENCY_SAVE_KEY, "it is not a text");
            return;
        case engine::PrefsStatus::Unreadable:
            TotalExtend::SetAsideUnreadable(ConstSaveKey::CURRENCY_SAVE_KEY, "it is damaged or was tampered with");
            return;
        case engine::PrefsStatus::Found: break;
    }
    if (text.empty()) return;
    const auto values = ParseCurrency(text);
    if (!values) {
        TotalExtend::SetAsideUnreadable(ConstSaveKey::CURRENCY_SAVE_KEY, "it is not three numbers");
        return;
    }
    // Assigned only once the whole text has parsed, so a bad record cannot leave some balances
    // loaded and others at 0.
    Gold = (*values)[0];
    NOS = (*values)[1];
    Shield = (*values)[2];
}

void ItemManager::SaveCurrency() const {
    // The field order must match ReadCurrency: 500 gold, 3 NOS and no shields are written as
    // "500,3,0".
    engine::EncryptedPrefs::SetString(ConstSaveKey::CURRENCY_SAVE_KEY, std::to_string(Gold) + "," +
                                                                           std::to_string(NOS) + "," +
                                                                           std::to_string(Shield));
}

OwnItemSet& ItemManager::OwnItemHashSet() {
    if (!ownItemHashSet) {
        ownItemHashSet.emplace();
        for (int id : TotalExtend::GetEncryptedJson<std::vector<int>>(ConstSaveKey::OWN_ITEM_SAVE_KEY, {})) {
            // insert ignores an ID that is already present, so repeats in the saved list collapse
            // onto their first position.
            ownItemHashSet->insert(id);
        }
    }
    // The default mark added here stays in memory until the next SaveOwnItemList; a set that
    // already holds something passes through unchanged.
    if (ownItemHashSet->empty()) ownItemHashSet->insert(ItemIds::DefaultTyreMark);
    return *ownItemHashSet;
}

void ItemManager::SaveOwnItemList() {
    TotalExtend::SetEncryptedJson(ConstSaveKey::OWN_ITEM_SAVE_KEY, OwnItemHashSet().ids());
}

std::map<int, int>& ItemManager::Materials() {
    // The optional tells "not read yet" from "read and empty", so an empty record is not read
    // again on each call.
    if (!_carCustomizeMaterialsDic) {
        _carCustomizeMaterialsDic = TotalExtend::GetEncryptedJson<std::map<int, int>>(
            ConstSaveKey::CAR_UPGRADE_PARTS_MATERIAL_SAVE_KEY, {});
    }
    return *_carCustomizeMaterialsDic;
}

const std::map<int, int>& ItemManager::carCustomizeMaterialsDic() { return Materials(); }

void ItemManager::SaveMaterials() const {
    // AddItem and CostPop both go through Materials() before calling this, and a new caller must
    // do the same: with the map not loaded, value_or would write an empty one over the saved
    // counts.
    TotalExtend::SetEncryptedJson(ConstSaveKey::CAR_UPGRADE_PARTS_MATERIAL_SAVE_KEY,
                                  _carCustomizeMaterialsDic.value_or(std::map<int, int>{}));
}

void ItemManager::AddItem(int itemID, int count, bool isSendEvent, std::string_view sceneName) {
    // Currencies and parts return from their own branches, so neither enters the owned set. What
    // gets past them is a vehicle, another ownable ID, or an ID too low to grant.
    switch (itemID) {
        case ItemIds::Shield: AddShield(count, isSendEvent, sceneName); return;
        case ItemIds::NOS: AddNOS(count, isSendEvent, sceneName); return;
        case ItemIds::Gold: AddGold(count, isSendEvent, sceneName); return;
        default: break;
    }
    if (ItemIds::IsPart(itemID)) {
        // operator[] starts an unseen part at 0, so a first grant of 3 stores 3. The counts are
        // saved before the event goes out, so a failing listener cannot lose them.
        Materials()[itemID] += count;
        SaveMaterials();
        EventCenter::SendEvent(this, EventCode::Item_MaterialChange, count);
        return;
    }
    if (ItemIds::IsVehicle(itemID)) {
        // The row is looked up before anything is granted, so a vehicle without one throws with
        // the garage and the owned set unchanged.
        const SO_CarConfig& cars = Loaded(soCarConfig(), SO_CarConfig::ResourcePath);
        auto row = std::find_if(cars.CarConfigList.begin(), cars.CarConfigList.end(),
                                [&](const CarConfig& c) { return c.CarID == itemID; });
        if (row == cars.CarConfigList.end()) {
            throw std::runtime_error(std::string(SO_CarConfig::ResourcePath) + ": no row with CarID " +
                                     std::to_string(itemID));
        }
        const CarConfig car = *row;
        // Each default runs through this same method, so a wheel, paint or mark joins the owned
        // set and is saved before the vehicle's own ID. A default below 1000001, such as 0, falls
        // into the early return below and grants nothing.
        AddItem(car.DefaultWheelID, 1, isSendEvent, sceneName);
        AddItem(car.DefaultPaintID, 1, isSendEvent, sceneName);
        AddItem(car.DefaultWheelMark, 1, isSendEvent, sceneName);
        GarageManager::Instance()->AddNewCar(itemID);
    } else if (itemID < ItemIds::Gold) {
        // Catches NoAds (-1) and the other IDs below the currencies: nothing is stored, saved or
        // reported for them.
        return;
    }
    if (!sceneName.empty()) {
        MyUploadManager::Instance()->DoEventMultipleTlm(
            UploadEventTlmEnum::obtain, {"name", std::to_string(itemID), "num", count, "scene", std::string(sceneName)});
    }
    // Ownership has no quantity, so `count` matters only to the analytics above. An ID already in
    // the set makes insert return false, and the list is not written again.
    if (OwnItemHashSet().insert(itemID)) SaveOwnItemList();
}

void ItemManager::AddCurrency(int& balance, int amount, const char* name, const EventOf<int>& event,
                              bool isSendEvent, std::string_view sceneName) {
    // A spend of 50 arrives as -50 and is reported as consume with num 50. An amount of 0 is not
    // reported, yet it still passes through the save and the events below.
    if (amount != 0) {
        MyUploadManager::Instance()->DoEventMultipleTlm(
            amount > 0 ? UploadEventTlmEnum::obtain : UploadEventTlmEnum::consume,
            {"name", name, "num", amount > 0 ? amount : -amount, "scene", std::string(sceneName)});
    }
    // `balance` refers to the Gold, NOS or Shield member itself, so SaveCurrency, which reads
    // those members, already writes the new total.
    balance += amount;
    // Written before the listeners run, so a failing listener cannot leave the new balance unsaved.
    SaveCurrency();
    // Listeners of `event` receive the signed change, not the new balance; the second event
    // carries no amount and is the same for all three currencies.
    if (isSendEvent) {
        EventCenter::SendEvent(this, event, amount);
        EventCenter::SendEvent(this, EventCode::Item_CurrencyChange);
    }
}

void ItemManager::AddGold(int gold, bool isSendEvent, std::string_view sceneName) {
    AddCurrency(Gold, gold, "金币", EventCode::Item_GoldChange, isSendEvent, sceneName);
}

void ItemManager::AddNOS(int nos, bool isSendEvent, std::string_view sceneName) {
    AddCurrency(NOS, nos, "氮气", EventCode::Item_NosChange, isSendEvent, sceneName);
}

void ItemManager::AddShield(int shield, bool isSendEvent, std::string_view sceneName) {
    AddCurrency(Shield, shield, "护盾", EventCode::Item_ShieldChange, isSendEvent, sceneName);
}

void ItemManager::CostPop(int itemId) {
    auto it = Materials().find(itemId);
    if (it == Materials().end()) return;
    // A used-up part stays in the map with count 0, so GetPopCountById then answers 0 and keeps -1
    // for a part that was never counted.
    it->second = std::max(0, it->second - 1);
    SaveMaterials();
}

int ItemManager::GetPopCountById(int itemId) {
    auto it = Materials().find(itemId);
    return it == Materials().end() ? -1 : it->second;
}

const CarCustomizePartsConfig* ItemManager::GetHighestCarCustomizePartsConfig(int minID, int maxID, int& count) {
    // Set before the search so that the null return below always comes with -1.
    count = -1;
    int best = -1;
    // With counts {2040001: 2, 2040002: 1, 2040003: 0} and the bounds 2040000 and 2040010, the
    // zero count is passed over, the last match is 2040002 and `count` ends as 1.
    for (const auto& [id, n] : Materials()) {
        if (id > minID && id < maxID && n > 0) best = id;  // the map runs in ascending order
    }
    if (best == -1) return nullptr;
    const auto& parts = GarageManager::Instance()->carCustomizePartsConfig;
    const auto& row = RowById(Loaded(parts, SO_CarCustomizePartsConfig::ResourcePath).CustomizePartsList, best,
                              SO_CarCustomizePartsConfig::ResourcePath);
    count = Materials()[best];
    return &row;
}

const CarCustomizePartsConfig* ItemManager::FindCarCustomizePartsConfigEngine(int& count) {
    // With both bounds exclusive this covers 2040001 to 2040009.
    return GetHighestCarCustomizePartsConfig(ItemIds::EngineGroupAfter, ItemIds::AccelerateGroupAfter, count);
}

const CarCustomizePartsConfig* ItemManager::FindCarCustomizePartsConfigAccelerate(int& count) {
    // Covers 2040011 to 2040019.
    return GetHighestCarCustomizePartsConfig(ItemIds::AccelerateGroupAfter, ItemIds::WheelGroupAfter, count);
}

const CarCustomizePartsConfig* ItemManager::FindCarCustomizePartsConfigWheel(int& count) {
    // Covers 2040021 to 2040029.
    return GetHighestCarCustomizePartsConfig(ItemIds::WheelGroupAfter, ItemIds::PartEndExclusive, count);
}

std::vector<WheelConfig> ItemManager::FindAllWheelByCarID() {
    const CarDataStorage car = GarageManager::Instance()->currentSelectData;
    SO_CarConfig& cars = Loaded(soCarConfig(), SO_CarConfig::ResourcePath);
    auto row = std::find_if(cars.CarConfigList.begin(), cars.CarConfigList.end(),
                            [&](const CarConfig& c) { return c.CarID == car.CarId; });
    if (row == cars.CarConfigList.end()) {
        throw std::runtime_error(std::string(SO_CarConfig::ResourcePath) + ": no row with CarID " +
                                 std::to_string(car.CarId));
    }
    const auto& wheels = Loaded(soAllWheels(), SO_AllWheels::ResourcePath).WheelList;
    std::vector<int> ids;
    for (int id : OwnedBetween(OwnItemHashSet(), ItemIds::WheelMin, ItemIds::WheelMax)) {
        // A wheel fits when the vehicle's row accepts its type. An owned ID without a table row
        // fails here as well, so the RowById call below finds a row for each ID that is left.
        const bool fits = std::any_of(wheels.begin(), wheels.end(), [&](const WheelConfig& w) {
            return w.ID == id && row->HasWheelType(w.WheelTypeNum);
        });
        if (fits) ids.push_back(id);
    }
    // A fitted wheel that did not pass the filter is not added; the list then simply keeps its
    // ownership order.
    MoveForward(ids, car.Wheel, 0);
    std::vector<WheelConfig> result;
    for (int id : ids) result.push_back(RowById(wheels, id, SO_AllWheels::ResourcePath));
    return result;
}

std::vector<PaintConfig> ItemManager::FindAllOwnPaint() {
    const CarDataStorage car = GarageManager::Instance()->currentSelectData;
    const auto& paints = Loaded(soAllPaint(), SO_AllPaint::ResourcePath).PaintList;
    std::vector<int> ids;
    for (int id : OwnedBetween(OwnItemHashSet(), ItemIds::PaintMin, ItemIds::PaintMax)) {
        // A paint belongs to one vehicle through BelongCar, so paints owned for other vehicles
        // drop out, as do owned IDs that have no row.
        const bool belongs = std::any_of(paints.begin(), paints.end(), [&](const PaintConfig& p) {
            return p.ID == id && p.BelongCar == car.CarId;
        });
        if (belongs) ids.push_back(id);
    }
    MoveForward(ids, car.Paint, 0);
    std::vector<PaintConfig> result;
    for (int id : ids) result.push_back(RowById(paints, id, SO_AllPaint::ResourcePath));
    return result;
}

std::vector<NeonLampConfig> ItemManager::FindAllOwnNeonLamp() {
    const CarDataStorage car = GarageManager::Instance()->currentSelectData;
    const auto& lamps = Loaded(soAllNeonLamp(), SO_NeonLamp::ResourcePath).NeonLampList;
    std::vector<int> ids = OwnedBetween(OwnItemHashSet(), ItemIds::TyreMarkMin, ItemIds::TyreMarkMax);
    // DefaultTyreMark is the lowest ID of the range, so sorting puts it first when it is owned.
    // With {2020000, 2020001, 2020005} and 2020005 fitted, the move below gives {2020000, 2020005,
    // 2020001}.
    std::sort(ids.begin(), ids.end());
    // The default mark stays first and the fitted one comes second.
    if (car.SkidMark > ItemIds::DefaultTyreMark) MoveForward(ids, car.SkidMark, 1);
    std::vector<NeonLampConfig> result;
    // Unlike the wheels and paints, the marks were not checked against the table first, so an
    // owned mark without a row throws here.
    for (int id : ids) result.push_back(RowById(lamps, id, SO_NeonLamp::ResourcePath));
    return result;
}

void ItemManager::SetBeenFirstRate() {
    // Set in memory too, so beenRate() answers true at once; on the next start Init reads any
    // nonzero value as rated.
    beenRate_ = true;
    engine::PlayerPrefs::SetInt(ConstSaveKey::BEEN_RATE_KEY, 1);
}
