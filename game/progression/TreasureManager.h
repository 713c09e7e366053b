#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "game/frame/managers/AbsManager.h"
#include "game/frame/tables/SO_TreasureAndPaint.h"
#include "game/progression/TreasureSave.h"

// The treasure and paint bars of the result screen: each counts to 100 and then names the reward to pay.
class TreasureManager : public AbsManagerSingleton<TreasureManager> {
public:
    static constexpr int AllPaintsOwned = 99;

    void Init() override { treasureSave(); }

    // Read once; a damaged record is set aside and the bars start from zero.
    TreasureSave& treasureSave();
    static engine::Ref<SO_TreasureAndPaint> soTreasureAndPaint() { return SO_TreasureAndPaint::Instance(); }
    void Save();

    // The index of the treasure to pay now, or -1. Saved at once.
    int AddThreeTreasureProcess(int process);
    // The index of the paint to pay now, AllPaintsOwned when the bar pays a NOS instead, or -1. Saved at once.
    int AddPaintProcess(int process);
    bool IsReceiveAllPaintReward() const;
    // The paint row the bar pays next; nothing once every paint is owned.
    std::optional<TreasureData> GetCurrentPaintData();

private:
    const SO_TreasureAndPaint& Table() const;

    std::optional<TreasureSave> save_;
};
