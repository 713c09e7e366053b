#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/world/belts/CarBodyControl.h"
#include "game/world/belts/RoundMonoSpeedBelt.h"

class CarForSelect;

// The belts of one loop: while a vehicle is on any of them it is pressed onto the surface, kept upright when
// it leaves it, and pushed when over the group's speed limit; leaving the last gives back its own down force.
// Every vehicle on the loop is followed on its own.
class MonoRoundSpeedBeltGroup : public engine::Component {
public:
    static constexpr float offGroundTime = 0.3f;

    bool isNeedOffGroundBodyControl = true;
    float ratio = 120;
    float SpeedLimit = -1;  // km/h; negative: no push
    std::map<std::int32_t, engine::Ref<RoundMonoSpeedBelt>> SpeedBeltDic;
    std::int32_t endID = 0;

    void Awake() override;
    void OnDestroy() override { Unhang(); }

    void OnFirstGetIn(CarForSelect& car, std::int32_t id);
    void OnStay(CarForSelect& car, std::int32_t id);
    void OnColliderExit(CarForSelect& car, std::int32_t id);
    bool IsHolding(const CarForSelect& car) const;
    const CarBodyControl* BodyControlOf(const CarForSelect& car) const;

    void OnUpdate();
    void OnFixedUpdate();

private:
    struct Rider {
        engine::Ref<CarForSelect> car;
        std::set<std::int32_t> inside;    // the belts holding it
        std::set<std::int32_t> reported;  // those that saw it since the last speed check
        float downForceOnEntry = 0;
        CarBodyControl body;
    };
    Rider* Find(const CarForSelect& car);
    const Rider* Find(const CarForSelect& car) const;
    void DoSpeedLimit(CarForSelect& car);
    void Unhang();

    std::vector<Rider> riders_;
    bool isHangUpdate = false;
    engine::Ref<MonoAssist> assist_;  // the dispatcher it is registered with, which may go first at the end
};
