#pragma once

#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/storage/JsonRecord.h"

// One season's saved progress.
struct PassSave {
    int passID = 0;
    bool isPay = false;
    std::string timeString;  // season start, UTC, "yyyy-MM-dd HH:mm:ss"
    int UnlockLevel = 0;     // levels reached
    std::vector<int> payGetList;   // levels whose premium reward was claimed
    std::vector<int> freeGetList;  // levels whose free reward was claimed
    int currentEXP = 0;
    int lastEXP = 0;  // currentEXP before the last gain
    int buyLevelTime = 0;

    // The start time; a text that cannot be read gives the minimum time.
    engine::DateTime unlockTime() const;
    void unlockTime(engine::DateTime time);
    // A fresh start of season `id`; lastEXP is kept.
    void ResetSave(int id);
};
SR_JSON_RECORD(PassSave, passID, isPay, timeString, UnlockLevel, payGetList, freeGetList, currentEXP, lastEXP,
               buyLevelTime)
