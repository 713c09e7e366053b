/*
 * Keeps the list of owned vehicles and edits the selected one through a working copy.
 * InitializerGarage loads the tables and the saved list, AfterInitWait then selects a vehicle, and
 * the upgrade methods change currentSelectData. Those changes last only through SaveCurrentRecord,
 * which copies the record over the list entry with the same id and stores the whole list
 * encrypted. Table lookups scan in list order and throw std::out_of_range when nothing fits,
 * except where a method answers null or -1.
 */
#include "game/garage/GarageManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/storage/Prefs.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/tables/SO_AllWheels.h"
#include "game/frame/tables/SO_NeonLamp.h"
#include "game/frame/utilities/TotalExtend.h"

namespace {

constexpr int FirstVehicle = 2000001;

[[noreturn]] void NoMatch() { throw std::out_of_range("no matching element"); }

// The first match wins when ids repeat. The result refers into `rows`, so it holds only as long as
// that vector is neither changed nor destroyed.
template <class Row, class Pred>
const Row& First(const std::vector<Row>& rows, Pred pred) {
    auto it = std::find_if(rows.begin(), rows.end(), pred);
    if (it == rows.end()) NoMatch();
    return *it;
}

// The three fields an attribute type addresses in a record, and its score in a row.
struct Attribute {
    // These pointers reach into the record given to AttributeOf and must not outlive it.
    int* score;
    int* add;
    int* lv;
    int* change;
    int* count;
    // Names a column rather than a value, so one Attribute can read the same score from different
    // rows, as `row.*a.rowScore`.
    int UpgradeInfo::*rowScore;
};

// Lets the upgrade methods handle the three attributes with one piece of code. An unknown type
// gives nullopt, which callers must test before use.
std::optional<Attribute> AttributeOf(CarDataStorage& r, int type) {
    switch (type) {
        case GarageManager::Handling:
            return Attribute{&r.operationAttribute, &r.operationAdd, &r.operationLv, &r.changeOperation,
                             &r.changeOperationCount, &UpgradeInfo::ControlScore};
        case GarageManager::TopSpeed:
            return Attribute{&r.maxVelocityAttribute, &r.maxVelocityAdd, &r.maxVelocityLv, &r.changeVelocity,
                             &r.changeVelocityCount, &UpgradeInfo::MaxSpeedScore};
        case GarageManager::Acceleration:
            return Attribute{&r.accelerateAttribute, &r.accelerateAdd, &r.accelerateLv, &r.changeAccelerate,
                             &r.changeAccelerateCount, &UpgradeInfo::AccelerationScore};
        default: return std::nullopt;
    }
}

}  // namespace

// Must run before the other methods, which read these tables. A table that did not load is noticed
// only when a lookup needs it.
void GarageManager::InitializerGarage() {
    soCarUpgradeConfig = engine::Resources::Load<SO_CarUpgradeConfig>(SO_CarUpgradeConfig::ResourcePath);
    soCarConfig = engine::Resources::Load<SO_CarConfig>(SO_CarConfig::ResourcePath);
    soCarCustomizeConfig = engine::Resources::Load<SO_CarCustomizeConfig>(SO_CarCustomizeConfig::ResourcePath);
    carCustomizePartsConfig =
        engine::Resources::Load<SO_CarCustomizePartsConfig>(SO_CarCustomizePartsConfig::ResourcePath);
    // A damaged save is moved aside by the read, so the empty list written here overwrites nothing.
    carUpgradeAndCustomizeStorageList = TotalExtend::GetEncryptedJson<std::vector<CarDataStorage>>(
        ConstSaveKey::CAR_UPGRADE_CUSTOMIZE_SAVE_KEY, {});
    if (carUpgradeAndCustomizeStorageList.empty()) SaveList();
}

engine::Task<> GarageManager::AfterInitWait() {
    // The first vehicle is normally granted before this runs; without it there would be nothing to select.
    if (carUpgradeAndCustomizeStorageList.empty()) AddNewCar(FirstVehicle);
    // The default -1 stands for no saved choice; it matches no owned vehicle, so the first in the
    // list is taken.
    int id = engine::EncryptedPrefs::GetInt(ConstSaveKey::SELECT_CAR_ID_KEY, -1);
    auto it = std::find_if(carUpgradeAndCustomizeStorageList.begin(), carUpgradeAndCustomizeStorageList.end(),
                           [&](const CarDataStorage& r) { return r.CarId == id; });
    // Id 0 is ruled out separately because an empty record carries it.
    SelectCar(id != 0 && it != carUpgradeAndCustomizeStorageList.end() ? *it
                                                                         : carUpgradeAndCustomizeStorageList.front());
    // All the work is done by now, so the task returned is already complete.
    return engine::Task<>::CompletedTask();
}

void GarageManager::AddNewCar(int carID) {
    for (const CarDataStorage& r : carUpgradeAndCustomizeStorageList) {
        // A vehicle already owned keeps its record and upgrades; granting it again changes
        // nothing.
        if (r.CarId == carID) return;
    }
    // All the lookups come before the record is added, so a vehicle missing from a table throws
    // and leaves the list and the save as they were.
    const UpgradeInfo& first = FindUpgradeConfigById(carID).GetUpgradeInfos(1).front();
    const CarConfig& car = FindCarConfigById(carID);
    std::optional<CarCustomizeConfig> customize = FindCarCustomizeConfigById(carID);
    // Empty only when the customize table did not load; a missing row has already thrown inside
    // the lookup.
    if (!customize) NoMatch();
    // The levels, gains and fitted parts keep their zero defaults, so a new vehicle starts at
    // level 0 with the scores of its first star 1 row.
    CarDataStorage r;
    r.CarId = carID;
    r.StarLv = first.Stars;
    r.Wheel = car.DefaultWheelID;
    r.Paint = car.DefaultPaintID;
    r.SkidMark = car.DefaultWheelMark;
    r.operationAttribute = first.ControlScore;
    r.maxVelocityAttribute = first.MaxSpeedScore;
    r.accelerateAttribute = first.AccelerationScore;
    r.changeOperationMax = customize->ControlAddSlot;
    r.changeVelocityMax = customize->MaxSpeedAddSlot;
    r.changeAccelerateMax = customize->AccelerationAddSSlot;
    carUpgradeAndCustomizeStorageList.push_back(r);
    SaveList();
}

void GarageManager::SelectCar(const CarDataStorage& carDataStorage) {
    // Compares ids only: passing the selected vehicle again does not refresh the working copy,
    // even if other fields differ. The overload taking an id always copies from the list.
    if (carDataStorage.CarId == currentSelectData.CarId) return;
    engine::EncryptedPrefs::SetInt(ConstSaveKey::SELECT_CAR_ID_KEY, carDataStorage.CarId);
    currentSelectData = carDataStorage;
    // Both configs are kept beside the record and must change with it;
    // OnFinalStarsUpgradeAttribute reads `config` for the selected vehicle.
    customizeConfig = FindCarCustomizeConfigById(currentSelectData.CarId);
    config = FindUpgradeConfigById(currentSelectData.CarId);
}

CarDataStorage GarageManager::SelectCar(int id) {
    engine::EncryptedPrefs::SetInt(ConstSaveKey::SELECT_CAR_ID_KEY, id);
    currentSelectData =
        First(carUpgradeAndCustomizeStorageList, [&](const CarDataStorage& r) { return r.CarId == id; });
    customizeConfig = FindCarCustomizeConfigById(id);
    config = FindUpgradeConfigById(id);
    return currentSelectData;
}

void GarageManager::SaveCurrentCarStorage() { SaveCurrentRecord(); }

void GarageManager::SaveList() const {
    TotalExtend::SetEncryptedJson(ConstSaveKey::CAR_UPGRADE_CUSTOMIZE_SAVE_KEY, carUpgradeAndCustomizeStorageList);
}

// The working copy is separate from the list, so it has to be copied back before saving, or the
// stored list would lack the change.
void GarageManager::SaveCurrentRecord() {
    auto it = std::find_if(carUpgradeAndCustomizeStorageList.begin(), carUpgradeAndCustomizeStorageList.end(),
                           [&](const CarDataStorage& r) { return r.CarId == currentSelectData.CarId; });
    // The selected vehicle must be an owned one; otherwise this throws and nothing is stored.
    if (it == carUpgradeAndCustomizeStorageList.end()) NoMatch();
    *it = currentSelectData;
    SaveList();
}

const CarUpgradeConfig& GarageManager::FindUpgradeConfigById(int carId) const {
    return First(FindCarUpgradeConfigList(), [&](const CarUpgradeConfig& c) { return c.CarID == carId; });
}

std::optional<CarCustomizeConfig> GarageManager::FindCarCustomizeConfigById(int id) const {
    // A missing table gives nullopt, but a table without this id throws.
    if (!soCarCustomizeConfig) return std::nullopt;
    return First(soCarCustomizeConfig->CarCustomizeConfigList, [&](const CarCustomizeConfig& c) { return c.CarID == id; });
}

const CarConfig& GarageManager::FindCarConfigById(int carId) const {
    if (!soCarConfig) throw std::runtime_error(std::string("GarageManager: no ") + SO_CarConfig::ResourcePath);
    return First(soCarConfig->CarConfigList, [&](const CarConfig& c) { return c.CarID == carId; });
}

const UpgradeInfo& GarageManager::FindAttributeByLv(const std::vector<UpgradeInfo>& infos, int lv) {
    // Matches the Level value, not the position in the list.
    return First(infos, [&](const UpgradeInfo& row) { return row.Level == lv; });
}

const std::vector<CarUpgradeConfig>& GarageManager::FindCarUpgradeConfigList() const {
    if (!soCarUpgradeConfig) {
        throw std::runtime_error(std::string("GarageManager: no ") + SO_CarUpgradeConfig::ResourcePath);
    }
    return soCarUpgradeConfig->CarUpgradeConfigList;
}

const UpgradeInfo& GarageManager::FindUpgradeInfoByIDStarsAndLevels(int carId, int star, int level) const {
    return FindUpgradeConfigById(carId).GetUpgradeInfo(star, level);
}

const UpgradeInfo& GarageManager::FindUpgradeHighestInfoByISL(int carId, int star) const {
    // The last row in list order, which is the top level only when the rows are listed by rising
    // level.
    return FindUpgradeConfigById(carId).GetUpgradeInfos(star).back();
}

const UpgradeInfo& GarageManager::FindUpgradeLowestInfoByISL(int carId, int) const {
    return FindUpgradeHighestInfoByISL(carId, 1);
}

const CarUpgradeConfig* GarageManager::GetCurrentCarUpgradeConfig() const {
    // An empty record, with id 0, gives null here instead of the exception the lookup would throw.
    if (currentSelectData.CarId < 20001) return nullptr;
    return &FindUpgradeConfigById(currentSelectData.CarId);
}

const NeonLampConfig& GarageManager::SelectLightInfoById(int id) {
    engine::Ref<SO_NeonLamp> lamps = SO_NeonLamp::Instance();
    // A table that did not load gives the same exception as an id it lacks.
    if (!lamps) NoMatch();
    return First(lamps->NeonLampList, [&](const NeonLampConfig& c) { return c.ID == id; });
}

const WheelConfig& GarageManager::SelectWheelInfoById(int id) {
    engine::Ref<SO_AllWheels> wheels = SO_AllWheels::Instance();
    if (!wheels) NoMatch();
    return First(wheels->WheelList, [&](const WheelConfig& c) { return c.ID == id; });
}

// Takes the row count as the top level, so a star's levels must run from 1 to n. With 5 rows in
// star 1, level 2 gives the row of level 3, level 5 gives its own row again, and level 6 gives
// null.
const UpgradeInfo* GarageManager::GetNextUpgradeInfo(const CarUpgradeConfig& config, int star, int lv) {
    const int n = static_cast<int>(config.GetUpgradeInfos(star).size());
    if (star == 3 && lv == n) {
        // The result is dropped; the call matters only because it throws when the top row is
        // missing. At the top of star 3 the answer is null, as nothing follows.
        config.GetUpgradeInfo(3, n);
        return nullptr;
    }
    if (lv < n) return &config.GetUpgradeInfo(star, lv + 1);
    if (lv == n) return &config.GetUpgradeInfo(star, lv);
    return nullptr;
}

// `num` is the score the gain is measured from: a next score of 62 with `num` 55 adds 7. The gain
// accumulates over upgrades, while score and level are replaced. An unknown type changes nothing,
// yet the record is still saved.
void GarageManager::SetUpgradeAttribute(int type, const UpgradeInfo& nextInfo, int num) {
    if (std::optional<Attribute> a = AttributeOf(currentSelectData, type)) {
        *a->lv = nextInfo.Level;
        *a->add += nextInfo.*a->rowScore - num;
        *a->score = nextInfo.*a->rowScore;
    }
    SaveCurrentRecord();
}

void GarageManager::SetUpgradeStar(const CarUpgradeConfig& config) {
    CarDataStorage& r = currentSelectData;
    const int star = r.StarLv;
    if (star > 2) return;
    const auto& rows = config.GetUpgradeInfos(star);
    const int top = std::max_element(rows.begin(), rows.end(), [](const UpgradeInfo& a, const UpgradeInfo& b) {
                        return a.Level < b.Level;
                    })->Level;
    // All three attributes must reach the top level: with a top of 5 the sum has to be 15, so
    // levels 5, 5 and 4 are not enough.
    if (r.operationLv + r.maxVelocityLv + r.accelerateLv < 3 * top) return;
    // Fetched before the record is touched, so a missing next star throws with the star unchanged.
    const auto& next = config.GetUpgradeInfos(star + 1);
    r.StarLv = star + 1;
    // A star with several levels starts again from 0, which GetUpgradeInfo answers with the
    // previous star's last row. A star of one row has nothing to climb, so the attributes take its
    // level at once. Scores are not changed here.
    if (next.front().Level != next.back().Level) {
        r.operationLv = r.maxVelocityLv = r.accelerateLv = 0;
    } else if (next.size() == 1) {
        r.operationLv = r.maxVelocityLv = r.accelerateLv = next.front().Level;
    }
    // The list in memory is what was last saved, so there is nothing to reload.
    SaveCurrentRecord();
}

void GarageManager::OnFinalStarsUpgradeAttribute(const UpgradeInfo& info) {
    // Gains are measured from the last row of the star below, so `info` must belong to a star that
    // has one. A score of 80 over a previous 70 adds 10.
    const UpgradeInfo& previous = config.GetUpgradeInfos(info.Stars - 1).back();
    for (int type : {Handling, TopSpeed, Acceleration}) {
        Attribute a = *AttributeOf(currentSelectData, type);
        *a.lv = info.Level;
        *a.add += info.*a.rowScore - previous.*a.rowScore;
        *a.score = info.*a.rowScore;
    }
    SaveCurrentRecord();
}

// `num` is the points one part brings, and each call counts as one more part fitted.
void GarageManager::SetUpgradeAttributeSlot(int type, int num, int /*id*/) {
    if (std::optional<Attribute> a = AttributeOf(currentSelectData, type)) {
        *a->change += num;
        *a->count += 1;
    }
    SaveCurrentRecord();
}

// Looks in the index directly, so a star without rows gives null where GetUpgradeInfos would
// throw.
const UpgradeInfo* GarageManager::GetStarFirstInfo(const CarUpgradeConfig& config, int star) {
    auto it = config.UpgradeInfoDic().find(star);
    if (it == config.UpgradeInfoDic().end() || it->second.empty()) return nullptr;
    return &it->second.front();
}

int GarageManager::GetNextUpgradeAttribute(int type, int id, int star, int attributeLv) const {
    const auto& rows = FindUpgradeConfigById(id).GetUpgradeInfos(star);
    // With 5 rows, level 4 gives the score of level 5, and level 5 gives -1 because 5 is less than
    // 6.
    if (static_cast<int>(rows.size()) < attributeLv + 1) return -1;
    // A throwaway record: AttributeOf needs one to point into, but only the score column is used.
    CarDataStorage scratch;
    std::optional<Attribute> a = AttributeOf(scratch, type);
    if (!a) return -1;
    return FindAttributeByLv(rows, attributeLv + 1).*a->rowScore;
}
