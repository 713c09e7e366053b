/*
 * Works out which notification dots to show and keeps them in two lists: one entry per home button
 * and one per vehicle. Init computes the shop, task and pass dots, then either computes the
 * vehicle dots or waits for the garage to unlock. The first vehicle computation subscribes to gold
 * and material changes, and from then on Listener recomputes the vehicle list on each change. The
 * Garage button's dot follows from that list.
 */
#include "game/ui/reddot/RedDotManager.h"

#include <algorithm>
#include <map>

#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/garage/GarageManager.h"
#include "game/progression/PassManager.h"
#include "game/progression/TaskManager.h"
#include "game/race/GameManager.h"
#include "game/shop/ItemManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/views/ViewMain.h"

namespace {

// Below this much gold at start-up the first computation gives no vehicle dots.
constexpr int FirstComputationGold = 50;

// The pointer goes into the vector, so it must not be kept across a push_back.
CarRedDot* FindCarDot(std::vector<CarRedDot>& dots, int carId) {
    auto it = std::find_if(dots.begin(), dots.end(), [carId](const CarRedDot& dot) { return dot.CarId == carId; });
    return it == dots.end() ? nullptr : &*it;
}

// The lists are taken by value, so sorting by vehicle leaves the callers' order alone; two lists
// with the same dots in another order count as equal.
bool SameCarDots(std::vector<CarRedDot> a, std::vector<CarRedDot> b) {
    auto byCar = [](const CarRedDot& l, const CarRedDot& r) { return l.CarId < r.CarId; };
    std::sort(a.begin(), a.end(), byCar);
    std::sort(b.begin(), b.end(), byCar);
    return a == b;
}

}  // namespace

// The two flags record which listeners were added, so just those are taken off again.
RedDotManager::~RedDotManager() {
    if (waitsGarageUnlock_)
        EventCenter::RemoveListener(EventCode::Garage_Unlock, EventHandler(this, &RedDotManager::AboutCarGrade));
    if (listensToItems_) {
        EventCenter::RemoveListener(EventCode::Item_GoldChange, EventHandler(this, &RedDotManager::Listener));
        EventCenter::RemoveListener(EventCode::Item_MaterialChange, EventHandler(this, &RedDotManager::Listener));
    }
}

void RedDotManager::Init() {
    clickGarage = false;
    AddShopRedDot();
    CheckDailyTaskDot();
    CheckPassRedDot();
    // The comparison is strict: with an unlock level of 5, a count of 5 still waits and 6 computes
    // at once. The flag in the other branch keeps a repeated Init from adding the listener twice.
    if (GameManager::Instance()->totalLevelCount() > ViewMain::UnlockLevel(ModuleUnlockByLevelEnum::ResultCarUpGrade)) {
        AboutCarGrade({}, EventCenter::EmptyArgs());
    } else if (!waitsGarageUnlock_) {
        waitsGarageUnlock_ = true;
        EventCenter::AddListener(EventCode::Garage_Unlock, EventHandler(this, &RedDotManager::AboutCarGrade));
    }
}

bool RedDotManager::HasDot(int pos) const {
    return std::any_of(redDots.begin(), redDots.end(), [pos](const RedDot& dot) { return dot.RedDotPos == pos; });
}

void RedDotManager::RemoveDot(int pos) {
    std::erase_if(redDots, [pos](const RedDot& dot) { return dot.RedDotPos == pos; });
}

// Safe to repeat: a position that already has a dot gets no second one, and removing a missing dot
// does nothing.
void RedDotManager::SetDot(int pos, bool wanted) {
    if (wanted && !HasDot(pos)) redDots.push_back(RedDot{pos});
    if (!wanted) RemoveDot(pos);
}

bool RedDotManager::ShopWantsDot(const std::vector<ShopItem>& rows,
                                 const std::function<bool(int id)>& isFirstShowOnView) {
    // Only the first row the shop shows in each group counts: a group led by a currency row gives no dot.
    std::map<int, const ShopItem*> firstOfGroup;
    for (const ShopItem& row : rows) {
        if (!row.IsShowInShop) continue;
        // Resident rows count without a look at their save; other rows must pass the first-show
        // test. A row dropped here leaves the lead of its group to the next one.
        if (row.PackType != PackTypeEnum::Resident && !isFirstShowOnView(row.ID)) continue;
        // try_emplace keeps the earliest row in table order. A group listing a package and then
        // currency gives a dot, the reverse order gives none.
        firstOfGroup.try_emplace(row.ModuleSort, &row);
    }
    return std::any_of(firstOfGroup.begin(), firstOfGroup.end(),
                       [](const auto& group) { return group.second->ShopModule == ShopModuleEnum::Package; });
}

void RedDotManager::AddShopRedDot() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop->soShopItem) return;
    std::map<int, const ShopPackageSave*> saves;
    // If an id occurs twice, the first save counts. The map holds pointers into packageSaveList,
    // which stays unchanged while they are used.
    for (const ShopPackageSave& save : shop->packageSaveList) saves.try_emplace(save.id, &save);
    const auto isFirstShowOnView = [&saves](int id) {
        auto it = saves.find(id);
        if (it == saves.end()) return false;
        const PackageShowStateEnum state = it->second->packageShowState;
        return (state == PackageShowStateEnum::WaitForShow || state == PackageShowStateEnum::Show) &&
               it->second->isFirstShow;
    };
    // Only adds: when no offer wants a dot, one already in the list stays.
    if (ShopWantsDot(shop->soShopItem->shopItemList, isFirstShowOnView)) SetDot(RedDot::Shop, true);
}

void RedDotManager::CheckDailyTaskDot() {
    const TaskSave& save = TaskManager::Instance()->taskSave();
    const auto& tasks = save.TaskList;
    const bool waitsClaim =
        std::any_of(tasks.begin(), tasks.end(), [](const SingleTaskSave& t) { return t.isFinish && !t.isGetReward; });
    // Any one of three open rewards is enough: a finished task not yet claimed, the cumulative box
    // from a count of 9, or the box for exactly three claimed tasks.
    const bool cumulativeBoxWaits = save.CumulativeCount >= 9 && !save.IsGetCumulativeReward;
    const auto claimed = std::count_if(tasks.begin(), tasks.end(), [](const SingleTaskSave& t) { return t.isGetReward; });
    const bool taskBoxWaits = claimed == 3 && !save.IsGetProcessReward;
    SetDot(RedDot::DailyTask, waitsClaim || cumulativeBoxWaits || taskBoxWaits);
}

void RedDotManager::CheckPassRedDot() {
    PassManager* pass = PassManager::Instance();
    const PassConfig* config = pass->currentConfig();
    bool wanted = false;
    if (config && pass->currentPassSave) {
        const PassSave& save = *pass->currentPassSave;
        const auto unlocked = static_cast<std::size_t>(save.UnlockLevel);
        // Claims are judged by list length. With UnlockLevel 4, four free claims and two paid
        // ones, a dot is wanted only if isPay is set; with three free claims it is wanted either
        // way.
        const bool unclaimed = save.freeGetList.size() != unlocked || (save.isPay && save.payGetList.size() != unlocked);
        // At least one configured level must also be reached. Without a config or a save, wanted
        // stays false and an existing dot is removed.
        wanted = unclaimed && std::any_of(config->passLevelList.begin(), config->passLevelList.end(),
                                          [&](const auto& row) { return row.Level <= save.UnlockLevel; });
    }
    SetDot(RedDot::Pass, wanted);
}

void RedDotManager::AboutCarGrade(const std::any&, const KTEventArgs&) {
    // Merges instead of replacing: a vehicle already in carRedDots keeps its entry and flags. With
    // 49 gold this step is skipped, but the listeners below are still added, so a later change of
    // gold can bring the dots.
    if (ItemManager::Instance()->Gold >= FirstComputationGold) {
        for (const CarRedDot& dot : AddCarUpGradeRedDot())
            if (!FindCarDot(carRedDots, dot.CarId)) carRedDots.push_back(dot);
        if (!carRedDots.empty()) SetDot(RedDot::Garage, true);
    }
    // This can run again on a later Garage_Unlock event, and the guard keeps the item listeners
    // from being added twice.
    if (listensToItems_) return;
    listensToItems_ = true;
    EventCenter::AddListener(EventCode::Item_GoldChange, EventHandler(this, &RedDotManager::Listener));
    EventCenter::AddListener(EventCode::Item_MaterialChange, EventHandler(this, &RedDotManager::Listener));
}

// Goes over the owned vehicles twice, first for upgrades and then for modification parts, and
// gives each vehicle at most one dot. A vehicle found only in the second pass is appended after
// those of the first.
std::vector<CarRedDot> RedDotManager::AddCarUpGradeRedDot() const {
    ItemManager* items = ItemManager::Instance();
    GarageManager* garage = GarageManager::Instance();
    const int gold = items->Gold;
    std::vector<CarRedDot> dots;

    for (const CarDataStorage& car : garage->carUpgradeAndCustomizeStorageList) {
        const CarUpgradeConfig& config = garage->FindUpgradeConfigById(car.CarId);
        const auto& rows = config.GetUpgradeInfos(car.StarLv);
        // The highest level among this star's rows. An attribute that has reached it is skipped;
        // with no rows it is 0, which skips all attributes from level 0 up.
        int top = 0;
        for (const UpgradeInfo& row : rows) top = std::max(top, row.Level);
        // Pairs each attribute's level with a pointer to its price column, so one loop serves all
        // three.
        const std::pair<int, int UpgradeInfo::*> attributes[] = {
            {car.accelerateLv, &UpgradeInfo::UpgradeAccelerationCurrency},
            {car.maxVelocityLv, &UpgradeInfo::UpgradeEngineCurrency},
            {car.operationLv, &UpgradeInfo::UpgradeControlCurrency},
        };
        for (const auto& [level, price] : attributes) {
            if (level >= top) continue;
            // Level 0 of a later star is priced by the previous star's top row.
            const UpgradeInfo& current = config.GetUpgradeInfo(car.StarLv, level);
            // Each price is held against the full gold, not against a running sum: 100 gold with
            // prices of 80 and 90 meets both. One affordable attribute is enough for the dot.
            if (gold >= current.*price && !FindCarDot(dots, car.CarId)) {
                CarRedDot dot;
                dot.CarId = car.CarId;
                dot.carIcon = dot.gradeEntrance = true;
                dots.push_back(dot);
            }
        }
    }

    int count = 0;
    const CarCustomizePartsConfig* accelerate = items->FindCarCustomizePartsConfigAccelerate(count);
    // Each lookup reports through the same count, so it has to be tested before the next call. A
    // part without a positive count is dropped and its kind is passed over below.
    if (count <= 0) accelerate = nullptr;
    const CarCustomizePartsConfig* engine = items->FindCarCustomizePartsConfigEngine(count);
    if (count <= 0) engine = nullptr;
    const CarCustomizePartsConfig* wheel = items->FindCarCustomizePartsConfigWheel(count);
    if (count <= 0) wheel = nullptr;
    for (const CarDataStorage& car : garage->carUpgradeAndCustomizeStorageList) {
        const std::tuple<const CarCustomizePartsConfig*, int, int> kinds[] = {
            {accelerate, car.changeAccelerate, car.changeAccelerateMax},
            {engine, car.changeVelocity, car.changeVelocityMax},
            {wheel, car.changeOperation, car.changeOperationMax},
        };
        for (const auto& [part, used, capacity] : kinds) {
            // Needs a free slot as well as the gold: 2 used of 3 passes, 3 of 3 does not.
            if (!part || used == capacity || capacity - used < 1 || gold < part->CurrencyRequest) continue;
            if (CarRedDot* dot = FindCarDot(dots, car.CarId)) {
                dot->changeEntrance = true;
            } else {
                CarRedDot added;
                added.CarId = car.CarId;
                // The modification entrance lies on the upgrade screen, so the marks on the way to
                // it are set as well.
                added.carIcon = added.gradeEntrance = added.changeEntrance = true;
                dots.push_back(added);
            }
        }
    }
    return dots;
}

void RedDotManager::Listener(const std::any&, const KTEventArgs&) {
    std::vector<CarRedDot> dots = AddCarUpGradeRedDot();
    // An unchanged result ends here and leaves both lists as they are.
    if (SameCarDots(dots, carRedDots)) return;
    // Here the whole list is replaced, so flags that were cleared in it come back if the gold
    // still covers them.
    carRedDots = std::move(dots);
    // clickGarage holds back only the home button's dot; the vehicle dots are updated regardless.
    if (carRedDots.empty()) RemoveDot(RedDot::Garage);
    else if (!clickGarage) SetDot(RedDot::Garage, true);
}
