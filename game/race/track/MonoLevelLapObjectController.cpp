/*
 * Switches two object lists independently, so both can be on at once; empty references in a list
 * are skipped.
 */
#include "game/race/track/MonoLevelLapObjectController.h"

void MonoLevelLapObjectController::Start() {
    SetLapObjects_1();
    SetLapObjects_2_Hide();
}

void MonoLevelLapObjectController::SetLapObjectsAll() {
    SetLapObjects_1();
    SetLapObjects_2();
}

void MonoLevelLapObjectController::SetActive(const std::vector<engine::Ref<engine::GameObject>>& set, bool active) {
    for (const auto& object : set)
        if (object) object->SetActive(active);
}
