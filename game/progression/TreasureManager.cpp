/*
 * Advances the treasure and paint bars and picks what a full bar pays. Both Add methods share one
 * saved record, loaded on first use by treasureSave(): the index stored there is the reward paid
 * now, and the following one is chosen in the same call among rows the player does not own. Giving
 * the item is left to the caller, so ownership has not yet changed when that choice is made.
 */
#include "game/progression/TreasureManager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/shop/ItemManager.h"

namespace {

constexpr int Full = 100;

bool Owned(const TreasureData& row) { return ItemManager::Instance()->OwnItemHashSet().contains(row.ItemID); }

// The first row after `current`, wrapping round, that is not owned; the current row is tried last.
int NextNotOwned(const std::vector<TreasureData>& list, int current) {
    const int n = static_cast<int>(list.size());
    const int start = current + 1 == n ? 0 : current + 1;
    // The counter runs past the end and is folded back by % n: with three rows and current 1 it
    // tries 2, 0, 1. An empty list skips the loop and gives -1.
    for (int i = start; i < start + n; ++i) {
        if (!Owned(list[i % n])) return i % n;
    }
    return -1;
}

}  // namespace

TreasureSave& TreasureManager::treasureSave() {
    if (!save_) save_ = TotalExtend::GetEncryptedJson<TreasureSave>(ConstSaveKey::TREASURE_SAVE_KEY, {});
    return *save_;
}

void TreasureManager::Save() { TotalExtend::SetEncryptedJson(ConstSaveKey::TREASURE_SAVE_KEY, treasureSave()); }

const SO_TreasureAndPaint& TreasureManager::Table() const {
    engine::Ref<SO_TreasureAndPaint> table = soTreasureAndPaint();
    if (!table) throw std::runtime_error(std::string("TreasureManager: no ") + SO_TreasureAndPaint::ResourcePath);
    return *table;
}

int TreasureManager::AddThreeTreasureProcess(int process) {
    TreasureSave& save = treasureSave();
    const auto& list = Table().TreasureRewardList;
    save.TreasureProcess += process;
    int result = -1;
    if (list.size() == 1) {
        // A single treasure pays once; the bar then keeps growing.
        if (save.TreasureIndex != -1 && save.TreasureProcess >= Full) {
            result = save.TreasureIndex;
            save.TreasureIndex = -1;
            save.TreasureProcess = 0;
        }
    } else if (save.TreasureProcess >= Full) {
        result = save.TreasureIndex;
        save.TreasureIndex = NextNotOwned(list, save.TreasureIndex);
        // Progress beyond 100 is dropped: 90 plus 25 starts again at 0, not 15.
        save.TreasureProcess = 0;
    }
    Save();
    return result;
}

int TreasureManager::AddPaintProcess(int process) {
    TreasureSave& save = treasureSave();
    save.NosProcess += process;
    if (save.NosProcess < Full) {
        Save();
        return -1;
    }
    const int old = save.PaintIndex;
    // With one paint left unowned this returns the same index again; once it is owned, the next
    // full bar takes the branch below.
    const int next = NextNotOwned(Table().PaintRewardList, save.PaintIndex);
    save.NosProcess = 0;
    int result = old;
    if (IsReceiveAllPaintReward()) {
        save.PaintIndex = AllPaintsOwned;
        result = AllPaintsOwned;
    } else {
        save.PaintIndex = next;
    }
    Save();
    return result;
}

bool TreasureManager::IsReceiveAllPaintReward() const {
    for (const TreasureData& row : Table().PaintRewardList) {
        if (!Owned(row)) return false;
    }
    return true;
}

std::optional<TreasureData> TreasureManager::GetCurrentPaintData() {
    const int index = treasureSave().PaintIndex;
    const auto& list = Table().PaintRewardList;
    // The ownership test also covers a last paint gained while the index still names a row.
    if (index < 0 || index >= static_cast<int>(list.size()) || IsReceiveAllPaintReward()) return std::nullopt;
    return list[static_cast<std::size_t>(index)];
}
