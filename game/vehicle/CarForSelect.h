#pragma once

#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/anim/particles/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/graphics/Canvas.h"
#include "game/frame/l10n/iCleanUp.h"
#include "game/garage/CarDataStorage.h"

class BikeControl;
struct UpgradeInfo;

// The root of every race vehicle: sets the vehicle up from its owned-vehicle record, owns the NOS charges and
// the boost, shows the shield, hit and blink effects, and tears the vehicle down in order.
class CarForSelect : public engine::Component {
public:
    // Content.
    int CarID = 0;  // the vehicle the template is
    engine::Ref<engine::GameObject> Shield;
    engine::Ref<engine::GameObject> hitFire;
    engine::Ref<engine::GameObject> hitSparks;
    engine::Ref<engine::GameObject> speedLines;
    engine::Ref<engine::Transform> NosRoot;

    // Read by the contact, trigger and respawn handlers; switches no collider.
    bool isCarColliderEnable = true;
    bool isHitFinish = false;
    bool isPlayerCar = false;
    int nosCount = 0;
    float nosTime = 0;
    float nos_time_limit = 5;
    float nos_maxSpeedAbove = 50;
    float nos_force = 300;
    float maxSpeed = 0;  // the controller's top speed before the running boost
    CarDataStorage storageData;
    std::vector<engine::Vector3> wheelColliderLocalPositions;
    std::vector<engine::Vector3> nosList;
    std::set<int> requestNosID;
    std::vector<engine::Ref<engine::ParticleSystem>> nosFlameParticleSystemList;
    // An opponent's floating rank label, when it has one.
    engine::Ref<engine::Canvas> canvasHead;
    std::function<void(int)> SetRankFunc;

    // `shieldItems`: the player's shield count in the inventory.
    void InitByConfig(const CarDataStorage& data, bool isPlayer, bool isLastCar, int shieldItems = 0);
    // Starts a boost: false without a charge or while one runs.
    bool RequestNOS();
    bool IsNosRunning() const { return nosRunning_; }
    // The speed-line and flame effect of a boost or a speed belt for `timeLimit` seconds; overlapping requests
    // keep it on until the last ends.
    void RequestNosBySpeedBelt(engine::GameObject& go, bool isPlayer, float timeLimit);
    bool IsNosFlameOn() const { return !requestNosID.empty(); }
    void SetShieldOpen(bool open);
    void SetFireEffect(bool on);
    void SetHitSpark(bool on, engine::Vector3 targetPos);
    void SetWheelAndColliderWidth(float width);
    // After a respawn: the body blinks for 2 s, passing through traps and vehicles but not the road, without
    // its hit box.
    void ShowBlinkEffect();
    // The vehicle's end, in order: the boost, the clean-up objects (last pushed first), the object.
    void SelfDestroy(bool isNeedDestroy);
    void ADDiLive(iCleanUp* ilive) { extraLiveStack.push_back(ilive); }
    // Shadows are the device tier's; the vehicle has nothing to switch.
    void SetShadowMode(bool) {}
    std::vector<iCleanUp*> extraLiveStack;  // each outlives the vehicle or leaves with it

    // The child paths and components a race vehicle needs; throws engine::ContentError naming `templateName`
    // and the first one missing.
    static void CheckTemplate(const engine::GameObject& root, std::string_view templateName);
    // A vehicle's upgrade row; throws when the table, the vehicle or the row is missing.
    static const UpgradeInfo& FindUpgradeInfo(int carId, int stars, int level);

    BikeControl* bikeControl() const;
    void OnDestroy() override;

private:
    void NosFixedUpdate();
    void LoadNosFlames(bool isPlayer);
    static void ShowParticles(engine::GameObject* effect, bool on);
    void StopNos();
    bool nosRunning_ = false;
    engine::TweenHandle blinkTween_;
};
