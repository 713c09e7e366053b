#pragma once

#include <any>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/frame/l10n/iCleanUp.h"

class MonoCarValidArea;

namespace engine {
class Collider;
}

// The valid road areas of a level: which of them hold the player's vehicle, and how long it has been
// outside all of them (a second outside only starts the count again; leaving the road is the road box's).
class MonoCarValidAreaGroup : public engine::Component, public iCleanUp {
public:
    std::vector<engine::Ref<MonoCarValidArea>> validAreaList;
    bool isBegin = false;
    bool isFirstIn = false;
    bool isRegister = false;
    std::map<int, bool> InsideDictionary;
    std::map<int, engine::Ref<MonoCarValidArea>> validAreaDic;
    float time = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override { CleanUp(); }
    void CleanUp() override;

    MonoCarValidArea* GetValidArea(int id) const;
    void OnEnter(const engine::Collider& collider, int id);
    void OnExit(const engine::Collider& collider, int id);
    void OnLevelReset();

private:
    void OnLevelBegin(const std::any& sender, const KTEventArgs& args);
};
