#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/widgets/KTSingleButtonForGroup.h"

// A row of tabs of which exactly one is selected: a click selects its tab and unselects the others.
class KTButtonGroup : public engine::Component {
public:
    void Awake() override;
    // Hands out the ids 0, 1, 2... in list order and selects DefaultShow; once.
    void Init();
    void OnSingleButtonSelect(int id);

    bool isAwakeInit = true;
    std::vector<engine::Ref<KTSingleButtonForGroup>> buttonGroupList;
    engine::Ref<KTSingleButtonForGroup> DefaultShow;
    std::map<int, KTSingleButtonForGroup*> buttonDic;
    int num = -1;
};
