/*
 * Prepares a race vehicle from its stored record, runs its NOS boost, switches its effects and
 * takes it apart. InitByConfig checks the template first, then records the wheel positions and
 * flame points that the wheel spacing and the flame loading depend on. A boost raises
 * BikeControl's maxSpeed and hooks a handler into MonoAssist's fixed update; StopNos undoes both
 * and is reached from the boost's timer, SelfDestroy and OnDestroy. The flames run on their own
 * clock, tracked by ids in requestNosID, so a speed belt can light them without a boost.
 */
#include "game/vehicle/CarForSelect.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/particles/ParticleSystem.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/sound/SoundManager.h"
#include "game/shop/ItemManager.h"
#include "game/frame/tables/SO_CarCustomizeConfig.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/frame/tables/SO_OtherThings.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/garage/SO_CarUpgradeConfig.h"
#include "game/garage/CarPaintAndUpgrade.h"
#include "game/race/GameManager.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/rider/MonoRoleController.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"

namespace {

// From time 0, children included.
void Replay(engine::ParticleSystem& particles) {
    // The restart flag rewinds a system that is still playing, so a repeated request shows the
    // burst from its beginning.
    particles.Simulate(0, true, true);
    particles.Play(true);
}

// Every race vehicle is dressed from its customisation row.
void RequireCustomizeRow(int carId) {
    // A missing table ends in the same exception as a missing row.
    engine::Ref<SO_CarCustomizeConfig> table = SO_CarCustomizeConfig::Instance();
    if (table) {
        for (const CarCustomizeConfig& row : table->CarCustomizeConfigList) {
            if (row.CarID == carId) return;
        }
    }
    throw std::out_of_range("CarForSelect: no customisation row for vehicle " + std::to_string(carId));
}

}  // namespace

// The first entry with the vehicle's id is used. A missing table raises runtime_error, an unknown
// vehicle out_of_range.
const UpgradeInfo& CarForSelect::FindUpgradeInfo(int carId, int stars, int level) {
    engine::Ref<SO_CarUpgradeConfig> table = engine::Resources::Load<SO_CarUpgradeConfig>(SO_CarUpgradeConfig::ResourcePath);
    if (!table) throw std::runtime_error(std::string("CarForSelect: no ") + SO_CarUpgradeConfig::ResourcePath);
    for (const CarUpgradeConfig& config : table->CarUpgradeConfigList) {
        if (config.CarID == carId) return config.GetUpgradeInfo(stars, level);
    }
    throw std::out_of_range("CarForSelect: no upgrade table for vehicle " + std::to_string(carId));
}

// Looked up on each call rather than cached; CheckTemplate is what guarantees a result for a
// vehicle set up by InitByConfig.
BikeControl* CarForSelect::bikeControl() const { return gameObject()->GetComponent<BikeControl>(); }

void CarForSelect::InitByConfig(const CarDataStorage& data, bool isPlayer, bool isLastCar, int shieldItems) {
    // Comes before any member changes and throws on a bad template, so the code below can use the
    // controller without testing it.
    CheckTemplate(*gameObject(), gameObject()->name);
    storageData = data;
    isPlayerCar = isPlayer;
    BikeControl* control = bikeControl();
    if (hitFire) hitFire->SetActive(false);
    if (hitSparks) hitSparks->SetActive(false);
    wheelColliderLocalPositions.clear();
    for (const auto& wheel : control->wheelColliders) {
        // An empty slot still gets an entry, which keeps this list's indices in step with
        // wheelColliders.
        wheelColliderLocalPositions.push_back(wheel ? wheel->transform()->localPosition() : engine::Vector3());
    }
    nosList.clear();
    if (NosRoot) {
        // The points must be read before LoadNosFlames, which puts the flame copies under the same
        // root, where they would be counted as points.
        for (int i = 0; i < NosRoot->childCount(); ++i) nosList.push_back(NosRoot->GetChild(i)->localPosition());
    }
    // Both lookups throw on missing data, and they run before the controller's speed and handling
    // are touched.
    const UpgradeInfo& row = FindUpgradeInfo(data.CarId, data.StarLv, data.maxVelocityLv);
    RequireCustomizeRow(data.CarId);
    control->maxSpeed = static_cast<float>(row.MaxSpeedScore);
    control->isLastBeginPosCar = isLastCar;
    // CarMoveTranslation turns this sum into its sideways force: 70 + 25 = 95 lands halfway up its
    // handling range.
    control->handling = static_cast<float>(data.operationAttribute + data.changeOperation);
    if (isPlayer) {
        control->CreateAudio();
        control->InitGears(row.GearSpeedArray, row.AccelerationArray);
    }
    LoadNosFlames(isPlayer);
    if (engine::Ref<SO_OtherThings> other = SO_OtherThings::Instance()) {
        // Replaces the defaults from the class; without the table those defaults stay in force.
        nos_maxSpeedAbove = static_cast<float>(other->nosMaxAboveMaxSpeed);
        nos_force = static_cast<float>(other->nosForce);
    }
    bool shieldUnlocked = false;
    if (engine::Ref<SO_ModuleUnlockByLevel> unlock = SO_ModuleUnlockByLevel::Instance()) {
        const auto& dic = unlock->UnlockDic();
        auto it = dic.find(ModuleUnlockByLevelEnum::Shield);
        // A missing table or entry leaves the shield locked; reaching exactly the listed level
        // unlocks it.
        shieldUnlocked = it != dic.end() && GameManager::Instance()->levelCount() >= it->second;
    }
    SetShieldOpen(isPlayer && shieldItems >= 1 && shieldUnlocked);
    // Needs the wheel positions recorded above; with an empty list it would move nothing.
    SetWheelAndColliderWidth(1);
    if (speedLines) speedLines->SetActive(true);
}

void CarForSelect::LoadNosFlames(bool isPlayer) {
    // The player's flame is number 3, all other vehicles share number 0.
    const std::string key = "MyNOS/Formet/nos_" + std::to_string(isPlayer ? 3 : 0) + ".formet";
    // Blocks until the asset is loaded, so the flames exist when InitByConfig returns.
    engine::GameObject* flame = engine::Addressables::LoadAssetAsync<engine::GameObject>(key).WaitForCompletion();
    // Tested before the old flames are destroyed, so a failed load leaves the current ones in
    // place.
    if (!flame) throw std::runtime_error("CarForSelect: no NOS flame \"" + key + "\"");
    for (auto& old : nosFlameParticleSystemList) {
        if (old) engine::Object::Destroy(old->gameObject());
    }
    nosFlameParticleSystemList.clear();
    for (engine::Vector3 point : nosList) {
        // nosList is filled only from NosRoot's children, so without a root InitByConfig leaves
        // nothing to loop over here.
        engine::GameObject* copy = engine::Object::Instantiate(*flame, NosRoot.get());
        copy->transform()->SetLocalPosition(point);
        // A copy without a particle system on its root stays in the scene but is not started or
        // stopped with the others.
        if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) nosFlameParticleSystemList.emplace_back(particles);
    }
}

void CarForSelect::SetShieldOpen(bool open) {
    if (Shield) Shield->SetActive(open);
}

// Sets only the sideways position; height and length come from the positions recorded at setup. A
// width of 1 puts the FR and RR wheels at x = 1 and the others at -1.
void CarForSelect::SetWheelAndColliderWidth(float width) {
    BikeControl* control = bikeControl();
    for (std::size_t i = 0; i < control->wheelColliders.size() && i < wheelColliderLocalPositions.size(); ++i) {
        if (!control->wheelColliders[i]) continue;
        engine::Vector3 p = wheelColliderLocalPositions[i];
        p.x = (i == BikeControl::FR || i == BikeControl::RR) ? width : -width;
        control->wheelColliders[i]->transform()->SetLocalPosition(p);
    }
}

// --- NOS ----------------------------------------------------------------------------------------------------

bool CarForSelect::RequestNOS() {
    // A second boost while one runs would raise maxSpeed twice and add the handler again.
    if (nosCount <= 0 || nosRunning_) return false;
    BikeControl* control = bikeControl();
    nosTime = 0;
    nosRunning_ = true;
    // Saved before the raise, because NosFixedUpdate computes its push from the unboosted top
    // speed.
    maxSpeed = control->maxSpeed;
    control->maxSpeed += nos_maxSpeedAbove;
    MonoAssist::Instance()->EventFixedUpdate.Add({this, &CarForSelect::NosFixedUpdate});
    // Other vehicles need a charge to start but do not use it up.
    if (isPlayerCar) --nosCount;
    // Given the boost's own time limit, so flames and push are timed alike.
    RequestNosBySpeedBelt(*gameObject(), isPlayerCar, nos_time_limit);
    if (isPlayerCar) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(SoundManager::SOUND_EFFECT_NOS);
        // The inventory is charged separately from nosCount, and again for the player only.
        ItemManager::Instance()->AddNOS(-1, true, "关卡");
    }
    return true;
}

void CarForSelect::NosFixedUpdate() {
    BikeControl* control = bikeControl();
    nosTime += engine::Time::fixedDeltaTime();
    if (nosTime < nos_time_limit) {
        // The push waits while any wheel is off the ground, but nosTime runs on, so time in the
        // air is lost to the boost.
        if (control->speed < control->maxSpeed && control->GroundedNum() == BikeControl::WheelCount) {
            // The force fades as the raised limit nears: with a base of 200, 50 above it and
            // nos_force 300, speed 230 gives 20 * 300 = 6000.
            control->myRigidbody()->AddRelativeForce(
                engine::Vector3::forward() * ((maxSpeed + nos_maxSpeedAbove - control->speed) * nos_force));
        }
        return;
    }
    StopNos();
}

void CarForSelect::StopNos() {
    // Makes repeated calls harmless: the raise is taken back once, however many of the teardown
    // paths run.
    if (!nosRunning_) return;
    BikeControl* control = bikeControl();
    // Subtracts the raise instead of restoring the saved value, so other changes to the top speed
    // during the boost survive. nos_maxSpeedAbove must therefore stay the same while a boost runs.
    control->maxSpeed -= nos_maxSpeedAbove;
    maxSpeed = control->maxSpeed;
    nosRunning_ = false;
    // Must name the same object and method as the Add in RequestNOS; a handler left behind would
    // be called on a destroyed vehicle.
    if (MonoAssist* assist = MonoAssist::Existing()) assist->EventFixedUpdate.Remove({this, &CarForSelect::NosFixedUpdate});
}

void CarForSelect::RequestNosBySpeedBelt(engine::GameObject& go, bool isPlayer, float timeLimit) {
    // The camera effect is the player's alone; the flames below light for any vehicle.
    if (isPlayer) EventCenter::SendEvent(this, EventCode::Effect_RequestNosCameraEffect, timeLimit);
    const int id = go.GetInstanceID();
    requestNosID.insert(id);
    for (auto& flame : nosFlameParticleSystemList) {
        if (!flame) continue;
        Replay(*flame);
    }
    // The delayed action can outlast the vehicle, so it holds a Ref and tests it before touching
    // any member.
    engine::Ref<CarForSelect> self(this);
    MonoAssist::Instance()->AddOneTimeAction(timeLimit, [self, id] {
        if (!self) return;
        self->requestNosID.erase(id);
        // The flames go out only when no id is left: with 7 and 9 in the set, the end of 7 changes
        // nothing and the end of 9 stops them.
        if (!self->requestNosID.empty()) return;
        for (auto& flame : self->nosFlameParticleSystemList) {
            if (flame) flame->Stop(true);
        }
    });
}

// --- Effects ------------------------------------------------------------------------------------------------

void CarForSelect::SetFireEffect(bool on) { ShowParticles(hitFire.get(), on); }

// Turning on activates the object before the replay, and turning off stops the particles before
// hiding it. An effect without a particle system is just shown or hidden.
void CarForSelect::ShowParticles(engine::GameObject* effect, bool on) {
    if (!effect) return;
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    if (on) {
        effect->SetActive(true);
        if (particles) {
            Replay(*particles);
        }
    } else {
        if (particles) particles->Stop(true);
        effect->SetActive(false);
    }
}

void CarForSelect::SetHitSpark(bool on, engine::Vector3 targetPos) {
    if (on && hitSparks) {
        engine::Transform* t = hitSparks->transform();
        // The turn from the current forward to the target is applied on top of the current
        // rotation, so repeated hits each aim correctly from wherever the last one left the
        // sparks.
        t->SetRotation(engine::Quaternion::FromToRotation(t->forward(), targetPos - t->position()) * t->rotation());
    }
    ShowParticles(hitSparks.get(), on);
}

void CarForSelect::ShowBlinkEffect() {
    std::vector<engine::Ref<engine::Renderer>> renderers;
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        const bool drawsMesh = dynamic_cast<engine::MeshRenderer*>(r) || dynamic_cast<engine::SkinnedMeshRenderer*>(r);
        // Renderers that are already off are left out, or the end of the blink would switch on
        // parts meant to stay hidden. Particle renderers are not touched.
        if (drawsMesh && r->enabled()) renderers.emplace_back(r);
    }
    engine::Transform* root = transform();
    auto setLayer = [root](const char* path, const char* layer) {
        if (engine::Transform* t = root->Find(path)) {
            TotalExtend::SetLayer(*t->gameObject(), engine::LayerMask::NameToLayer(layer), true);
        }
    };
    setLayer("solid_group/car_collider", "CarBlinking");
    setLayer("solid_group/Wheel Colliders", "CarBlinking");
    engine::Transform* hitBox = root->Find("solid_group/hit_between_car");
    if (hitBox) hitBox->gameObject()->SetActive(false);
    // Killed without completing: the old blink's completion would restore the layers and the hit
    // box in the middle of the new one.
    blinkTween_.Kill(false);
    // Shared, because the tween's callbacks go on using the counter after this function has
    // returned.
    auto step = std::make_shared<int>(0);
    blinkTween_ = engine::Tweens::To([step] { return *step; },
                                     [step, renderers](int value) {
                                         *step = value;
                                         for (const auto& r : renderers) {
                                             // The value climbs from 0 to 10 in 2 s, about 0.2 s a
                                             // step: even values show the body, odd ones hide it.
                                             if (r) r->SetEnabled(value % 2 == 0);
                                         }
                                     },
                                     10, 2.0f)
                      .SetEase(engine::Ease::Linear)
                      .SetLink(*gameObject())
                      .OnComplete([setLayer, root, renderers] {
                          for (const auto& r : renderers) {
                              // Shows everything again whatever the last step was.
                              if (r) r->SetEnabled(true);
                          }
                          // The layers go back to fixed names, not to remembered ones, so these
                          // children must belong on these layers in the template.
                          setLayer("solid_group/car_collider", "carbody");
                          setLayer("solid_group/Wheel Colliders", "Wheel");
                          if (engine::Transform* box = root->Find("solid_group/hit_between_car")) {
                              box->gameObject()->SetActive(true);
                          }
                      });
}

void CarForSelect::SelfDestroy(bool isNeedDestroy) {
    // Comes first, while the controller whose top speed it restores is still there.
    StopNos();
    if (auto* gesture = GetComponent<MonoMotorGestureController>()) gesture->CleanUp();
    while (!extraLiveStack.empty()) {
        iCleanUp* live = extraLiveStack.back();
        // Removed before its CleanUp runs, so an object added during that call is still picked up
        // by the loop and none is cleaned twice.
        extraLiveStack.pop_back();
        if (live) live->CleanUp();
    }
    if (auto* rider = GetComponent<MonoRoleController>()) rider->CleanUp();
    // With false the vehicle object stays, but the rest of the teardown runs all the same.
    if (isNeedDestroy) engine::Destroy(gameObject());
    if (auto* dressing = GetComponent<CarPaintAndUpgrade>()) dressing->SelfClean();
}

// Covers a vehicle destroyed without SelfDestroy; after SelfDestroy the boost is already off and
// this does nothing.
void CarForSelect::OnDestroy() { StopNos(); }

// --- Content check ------------------------------------------------------------------------------------------

void CarForSelect::CheckTemplate(const engine::GameObject& root, std::string_view templateName) {
    const std::string file(templateName);
    auto fail = [&](const std::string& path, const std::string& problem) {
        // Always throws, so the checks run in order and later ones can rely on earlier ones:
        // `control` is not null once its own check has passed.
        throw engine::ContentError(file, path, problem);
    };
    const CarForSelect* car = root.GetComponent<CarForSelect>();
    const BikeControl* control = root.GetComponent<BikeControl>();
    if (!car) fail(root.name, "a race vehicle needs a CarForSelect on its root");
    if (!control) fail(root.name, "a race vehicle needs a BikeControl on its root");
    if (!root.GetComponent<engine::Rigidbody>()) fail(root.name, "a race vehicle needs a Rigidbody on its root");
    // The first three are the paths ShowBlinkEffect looks up by name, so renaming a child means
    // changing both places.
    for (const char* path : {"solid_group/car_collider", "solid_group/Wheel Colliders", "solid_group/hit_between_car",
                             "lean_group", "lean_group/lean_group_1/role_root/role"}) {
        if (!root.transform()->Find(path)) fail(path, "missing child");
    }
    if (!control->COM) fail("BikeControl.COM", "the centre-of-mass marker is not set");
    if (!control->hit_between_boxCollider) fail("BikeControl.hit_between_boxCollider", "the hit box is not set");
    for (std::size_t i = 0; i < control->wheelColliders.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        if (!control->wheelColliders[i]) fail("BikeControl.wheelColliders" + at, "wheel collider not set");
        // Visual wheels share the collider's index, so both lists need the same order and the
        // message names the slot, such as [2].
        if (!control->wheelTransfroms[i]) fail("BikeControl.wheelTransfroms" + at, "visual wheel not set");
    }
    // hitFire, hitSparks, speedLines and NosRoot are not required here; the code that uses them
    // tests for null instead.
    if (!car->Shield) fail("CarForSelect.Shield", "the shield object is not set");
}

