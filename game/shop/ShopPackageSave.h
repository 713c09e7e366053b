#pragma once

#include "engine/platform/DateTime.h"
#include "engine/storage/JsonRecord.h"

// Lock is only the value of a record no operation has given a state.
enum class PackageShowStateEnum { Lock = 0, WaitForShow = 1, Show = 2, CoolDown = 3, Dead = 4 };

// The saved state of one offer in play.
struct ShopPackageSave {
    bool isFirstShow = false;  // presented at least once; the shop lists a non-resident offer only then
    engine::DateTime CDTime;   // start of the current cool-down window
    engine::DateTime ShowTime;  // start of the current show window
    int id = 0;
    PackageShowStateEnum packageShowState = PackageShowStateEnum::Lock;
};
SR_JSON_RECORD(ShopPackageSave, isFirstShow, CDTime, ShowTime, id, packageShowState)
