#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Two sets of a level's objects, the first lap's and the second lap's, switched by the level's own triggers.
class MonoLevelLapObjectController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> lapObjects_1;
    std::vector<engine::Ref<engine::GameObject>> lapObjects_2;

    // The first lap's set on, the second's off.
    void Start() override;
    void SetLapObjects_1() { SetActive(lapObjects_1, true); }
    void SetLapObjects_1_Hide() { SetActive(lapObjects_1, false); }
    void SetLapObjects_2() { SetActive(lapObjects_2, true); }
    void SetLapObjects_2_Hide() { SetActive(lapObjects_2, false); }
    void SetLapObjectsAll();

private:
    static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& set, bool active);
};
