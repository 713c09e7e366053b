/*
 * Sorts the trigger volumes a vehicle enters by tag and reports them through EventCenter. The same
 * handler serves the player and opponents, told apart by comparing with the manager's bikeControl.
 * Flags on CarForSelect gate everything: a vehicle that has finished or has its collider switched
 * off triggers nothing more.
 */
#include "game/vehicle/MonoCarCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/race/route/RespawnInfo_New.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/VehicleDriver.h"

void MonoCarCollider::OnTriggerEnter(engine::Collider& other) {
    CarForSelect* root = gameObject()->GetComponent<CarForSelect>();
    BikeControl* control = gameObject()->GetComponent<BikeControl>();
    if (!root || !control || !root->isCarColliderEnable || root->isHitFinish) return;
    BikeControlManager* manager = BikeControlManager::I();
    const bool isPlayer = control == manager->bikeControl.get();
    engine::GameObject& volume = *other.gameObject();
    if (volume.CompareTag("Finish")) {
        // Control is taken away before the finish event goes out, so its listeners already find it
        // off.
        if (isPlayer) manager->isControl = false;
        root->isHitFinish = true;
        if (isPlayer) {
            EventCenter::SendEvent(this, EventCode::Game_PlayerArriveFinishArea);
        } else if (control->myAiCar) {
            control->myAiCar->SetFinish();
        }
    } else if (volume.CompareTag("FinishForBossLevel")) {
        const float now = engine::Time::time();
        // The start value of -5 lets a crossing at time 0 through, as 0 - (-5) = 5. A crossing at
        // 12 s blocks further ones until 17 s.
        if (now - time_ >= BossLineGap) {
            time_ = now;
            EventCenter::SendEvent(this, EventCode::Game_CarReachBossLevelFinishArea, control);
        }
    } else if (volume.CompareTag("EndCollider")) {
        if (isPlayer) {
            RespawnInfo_New request;
            request.car = gameObject();
            // The same event carries a RespawnInfo_New for the player but a CarForSelect for an
            // opponent, so listeners must handle both.
            EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, request);
        } else if (control->myAiCar && control->myAiCar->IsAllowRun()) {
            // Switched off first, so further volumes touched in the same fall don't ask for a
            // second respawn.
            root->isCarColliderEnable = false;
            EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, root);
        }
    }
}

