#pragma once

#include "engine/storage/JsonRecord.h"

// The treasure and paint bars' saved state; the pass keeps its season position here too.
struct TreasureSave {
    int PassLevelIndex = 0;
    int TreasureIndex = 0;  // paid next; -1 once nothing is left
    int TreasureProcess = 0;
    int PaintIndex = 0;  // paid next; 99 once every paint is owned
    int PaintProcess = 0;  // never changes
    int NosProcess = 0;  // the paint bar
};
SR_JSON_RECORD(TreasureSave, PassLevelIndex, TreasureIndex, TreasureProcess, PaintIndex, PaintProcess, NosProcess)
