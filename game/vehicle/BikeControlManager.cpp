/*
 * Ties the player's vehicle to the level's route by reacting to events. Loading a level picks the
 * route and its first stretch, and registering a vehicle then hangs a projector on it, with a
 * positioner, a road box and the camera target following from there. A spline change first starts
 * a camera blend and then moves both trackers to the new spline. Level begin hooks the per-frame
 * update and level release unhooks it, with isHangFixedUpdate keeping the two paired. The shared
 * state is currentNode, which points into the level's route, and the projector's spline, which
 * decides what counts as a change.
 */
#include "game/vehicle/BikeControlManager.h"

#include <cmath>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/sound/SoundManager.h"
#include "game/race/BossManager.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/LevelProgressNode.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/race/track/TriggerLogic.h"
#include "game/ui/ViewCode.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/InputManager.h"
#include "game/vehicle/respawn/BikeResetControlManager.h"
#include "game/world/traps/AbsTrapBase.h"
#include "game/world/traps/MonoTrapFragmentation.h"

namespace {

// Reuses a component that is already there, so registering the same vehicle or marker again does
// not stack a second projector, positioner or collider on it.
template <class T>
T* GetOrAdd(engine::GameObject& go) {
    T* found = go.GetComponent<T>();
    return found ? found : go.AddComponent<T>();
}

}  // namespace

void BikeControlManager::Init() {
    SetCameraAttribute();
    // The load finishes later, so trapFragmentation stays empty until then, and a load without a
    // result leaves it as it was.
    engine::Addressables::LoadAssetAsync<engine::GameObject>(MonoTrapFragmentation::Key)
        .Completed([this](const engine::AsyncOperationHandle<engine::GameObject>& load) {
            if (load.Result()) trapFragmentation = load.Result();
        });
    EventCenter::AddListener(EventCode::Performance_Change,
                             {this, [this](const std::any&, const KTEventArgs&) { OnPerformanceChange(); }});
    EventCenter::AddListener(EventCode::Game_LevelLoadFinish, {this, [this](const std::any&, const KTEventArgs& args) {
                                                                  OnLevelLoadFinish(args.Get<engine::GameObject*>());
                                                              }});
    EventCenter::AddListener(EventCode::Game_PlayerCarRegister,
                             {this, [this](const std::any&, const KTEventArgs& args) {
                                  // An event sent without a vehicle registers the current one
                                  // again. If there is none either, OnPlayerRegister receives null
                                  // and returns.
                                  const auto* car = args.TryGet<BikeControl*>();
                                  OnPlayerRegister(car ? *car : bikeControl.get());
                              }});
    EventCenter::AddListener(EventCode::Game_PlayerChangeSpline,
                             {this, [this](const std::any&, const KTEventArgs& args) {
                                  // Each of the three arguments may be absent and then becomes
                                  // null; OnPlayerChangeSpline decides by the first one that is
                                  // set.
                                  MonoFlyForCar2* const* fly = args.TryGet<MonoFlyForCar2*>();
                                  engine::SplineComputer* const* spline = args.TryGet<engine::SplineComputer*>();
                                  LevelProgressNode* const* node = args.TryGet<LevelProgressNode*>();
                                  OnPlayerChangeSpline(fly ? *fly : nullptr, spline ? *spline : nullptr,
                                                       node ? *node : nullptr);
                              }});
    EventCenter::AddListener(EventCode::Asset_ReleaseCurrentLevel,
                             {this, [this](const std::any&, const KTEventArgs&) { OnReleaseCurrentLevel(); }});
    EventCenter::AddListener(EventCode::Game_LevelBegin,
                             {this, [this](const std::any&, const KTEventArgs&) { OnLevelBegin(); }});
    EventCenter::AddListener(EventCode::Game_PlayerHit,
                             {this, [this](const std::any&, const KTEventArgs&) { OnPlayerHit(); }});
    EventCenter::AddListener(EventCode::Game_ShieldHitTrap, {this, [this](const std::any&, const KTEventArgs& args) {
                                 AbsTrapBase* const* trap = args.TryGet<AbsTrapBase*>();
                                 OnShieldHitTrapCameraShake(trap ? *trap : nullptr);
                             }});
    EventCenter::AddListener(EventCode::Effect_RequestNosCameraEffect,
                             {this, [this](const std::any&, const KTEventArgs& args) {
                                  OnNosCameraAnim(args.Get<float>());
                              }});
}

VehicleDriver* BikeControlManager::driver() const {
    // SetDriver(nullptr) therefore hands the vehicle back to the touch input.
    return driver_ ? driver_ : static_cast<VehicleDriver*>(InputManager::Instance());
}

float BikeControlManager::ThrottleValue() const { return driver()->ThrottleInput(); }

// Input below 0.01 counts as released, so a residue such as 0.005 does not read as throttle.
bool BikeControlManager::IsThrottleInput() const { return ThrottleValue() >= 0.01f; }

bool BikeControlManager::IsFlying() {
    const MonoPlayerCarLevelProgress* tracker = playerTracker();
    return tracker && tracker->progressState == ProgressState::Fly;
}

MonoPlayerCarLevelProgress* BikeControlManager::playerTracker() {
    if (!bikeControl) return nullptr;
    // Comparing the owners catches a replaced vehicle even while the old one and its tracker still
    // exist.
    if (!playerTracker_ || playerTracker_->gameObject() != bikeControl->gameObject()) {
        playerTracker_ = bikeControl->gameObject()->GetComponent<MonoPlayerCarLevelProgress>();
    }
    return playerTracker_.get();
}

bool BikeControlManager::IsFlyLastNode() const {
    if (!levelStruct || !currentNode) return false;
    const auto& route = levelStruct->LevelProgressNodeList;
    // The subtraction gives an index only because currentNode points into this very list. At index
    // 3 the stretch tested is route[2]; index 1 is refused because its predecessor is the route's
    // first stretch.
    const auto index = currentNode - route.data();
    return index >= 2 && static_cast<std::size_t>(index) < route.size() && route[static_cast<std::size_t>(index) - 1].fly;
}

void BikeControlManager::OnDragRatioChange(float ratio) {
    BikeControl* control = bikeControl.get();
    if (!control) return;
    const engine::Vector2 w = control->currentRoadWidth;
    // Maps -1 to the edge w.x, 0 to the middle and 1 to w.y. With a width of (-6, 6) and a ratio
    // of 0.5 this gives -6 + 12 * 1.5 / 2 = 3. The ratio is not clamped here, so a value outside
    // the range lands beyond the edge.
    carFollowOffset.x = w.x + (w.y - w.x) * (ratio + 1) / 2;
}

// Measures the turn from the marker's forward direction to the same direction with its height
// removed, about the marker's right axis. A forward of (0, 0.5, 0.866) climbs 30 degrees. Before
// the markers exist the answer is 0, the same as for level ground.
float BikeControlManager::GetPlaneAngle() const {
    if (!nearestPoint) return 0;
    const engine::Transform* n = nearestPoint->transform();
    const engine::Vector3 f = n->forward();
    return engine::Vector3::SignedAngle(f, engine::Vector3(f.x, 0, f.z), n->right());
}

engine::SplineComputer* BikeControlManager::followedSpline() const {
    return carProjector ? carProjector->spline.get() : nullptr;
}

// --- Level events -------------------------------------------------------------------------------------------

void BikeControlManager::OnLevelLoadFinish(engine::GameObject* root) {
    levelStruct = root ? root->GetComponentInChildren<MonoLevelStructForCar2>(true) : nullptr;
    // Cleared before the check below, because the old pointer leads into the previous level's
    // route and must not outlive it when the new root has no level structure.
    currentNode = nullptr;
    if (!levelStruct) return;
    levelStruct->CheckRoute(root->name);
    // The route must hold at least one stretch by now, since front() is undefined on an empty
    // list.
    currentNode = &levelStruct->LevelProgressNodeList.front();
    carFollowOffset = {0, currentNode->offsetY};
    SetBeforeGameCam();
}

void BikeControlManager::CreateMarkers() {
    auto make = [](engine::Ref<engine::GameObject>& slot, const char* name) {
        // A marker is made only when its slot is empty. It survives scene changes, so later
        // registrations find the same objects and the references to them stay valid.
        if (!slot) {
            slot = engine::GameObject::Create(name);
            engine::Object::DontDestroyOnLoad(slot.get());
        }
    };
    make(nearestPoint, "nearestPoint");
    make(targetPoint, "targetPoint");
    make(camFollowTarget, "camFollowTarget");
    make(nearestBoxCollider, "nearestBoxCollider");
}

// Runs for every Game_PlayerCarRegister event, including the one OnLevelBegin sends, so each step
// must bear repeating. The markers come first because everything after them is attached to one or
// points at one.
void BikeControlManager::OnPlayerRegister(BikeControl* car) {
    if (!car) return;
    bikeControl = car;
    CreateMarkers();
    engine::SplineComputer* first = nullptr;
    if (levelStruct) {
        // Takes the first stretch that has a spline of its own, passing over those without. With
        // no level or no such stretch, both trackers start with no spline.
        for (const LevelProgressNode& node : levelStruct->LevelProgressNodeList) {
            if (node.spline) {
                first = node.spline.get();
                break;
            }
        }
    }
    carProjector = GetOrAdd<engine::SplineProjector>(*car->gameObject());
    carProjector->targetObject = nearestPoint;
    carProjector->spline = first;
    // Rebuilt before the positioner is set up, because the positioner measures its distance from
    // this projector.
    carProjector->RebuildImmediate();
    followTarget = GetOrAdd<engine::SplinePositioner>(*targetPoint);
    followTarget->spline = first;
    followTarget->followTarget = engine::Ref<engine::SplineTracer>(carProjector.get());
    followTarget->direction = engine::SplineDirection::Forward;
    followTarget->followTargetDistance = FollowDistance;
    followTarget->SetPercent(0);
    followTarget->RebuildImmediate();
    for (engine::VirtualCamera* camera : {beforeGameStartCamera.get(), virtualCamera.get()}) {
        if (!camera) continue;
        // Both cameras share one marker, so moving camFollowTarget in OnUpdate steers whichever of
        // them is on top.
        camera->follow = camFollowTarget->transform();
        camera->lookAt = camFollowTarget->transform();
    }
    OnPerformanceChange();
    car->Init();
    flyList.clear();
    if (levelStruct) flyList = levelStruct->AllFly();
    // As a child of the nearest point, the box slides along the route with the projector and needs
    // no update of its own.
    nearestBoxCollider->transform()->SetParent(nearestPoint->transform(), false);
    nearestBoxCollider->transform()->SetLocalPosition(engine::Vector3::zero());
    boxCollider = GetOrAdd<engine::BoxCollider>(*nearestBoxCollider);
    // A trigger reports contacts without pushing, so the vehicle can pass through the sides of the
    // box.
    boxCollider->isTrigger = true;
    triggerLogic = GetOrAdd<TriggerLogic>(*nearestBoxCollider);
    triggerLogic->Init();
    ResizeBox();
    BikeResetControlManager::I()->Init();
    // One update by hand puts the camera target on the vehicle straight away, without waiting for
    // the per-frame hook that OnLevelBegin adds.
    OnUpdate();
}

void BikeControlManager::ResizeBox() {
    BikeControl* control = bikeControl.get();
    if (!boxCollider || !control) return;
    const bool pipe = control->IsDrivePipe();
    // The width where the vehicle is now: the step's copy is the last stretch's, or none before the first
    // step, which left the box 4 m wide along the first stretch of every level.
    control->UpdateRoadWidth();
    const engine::Vector2 w = control->currentRoadWidth;
    // With w.x the smaller edge the difference is negative, so the margin widens the box. A width
    // of (-6, 6) gives |-12 - 4| = 16 on a plain road, 2 m beyond each edge, and |-12 - 10| = 22
    // in a pipe.
    boxColliderSizeX = std::fabs(w.x - w.y - (pipe ? 10.0f : 4.0f));
    boxCollider->size = {boxColliderSizeX, 10 + (pipe ? 10.0f : 5.0f), 10 + 5};
}

// Expects currentNode to be updated already, because the height offset is read from it. The
// lateral part of carFollowOffset is kept, so the rider's line across the road carries over.
void BikeControlManager::FollowSpline(engine::SplineComputer* spline) {
    carFollowOffset.y = currentNode ? currentNode->offsetY : 0.0f;
    if (carProjector) {
        carProjector->motionOffset = {0, carFollowOffset.y};
        carProjector->spline = spline;
        carProjector->RebuildImmediate();
    }
    if (followTarget) {
        followTarget->spline = spline;
        // The old percentage belongs to the previous spline, so the target point starts again from
        // the beginning of the new one.
        followTarget->SetPercent(0);
    }
    // Comes last so that the road width is measured with the new spline in place.
    ResizeBox();
}

// The arguments rank node, then spline, then jump, and only the first one set is used. The stretch
// is settled first, then the blend starts, and the trackers move last.
void BikeControlManager::OnPlayerChangeSpline(MonoFlyForCar2* fly, engine::SplineComputer* spline,
                                              LevelProgressNode* node) {
    if (!levelStruct) return;
    engine::SplineComputer* next = nullptr;
    auto& route = levelStruct->LevelProgressNodeList;
    if (node) {
        currentNode = node;
        next = node->GetSpline();
    } else if (spline) {
        if (spline == followedSpline()) return;
        const int i = levelStruct->IndexOf(spline);
        // A spline that is no stretch's own leaves currentNode where it was, yet is still
        // followed.
        if (i >= 0) currentNode = &route[static_cast<std::size_t>(i)];
        next = spline;
    } else if (fly) {
        for (const LevelProgressNode& n : route) {
            if (n.fly.get() == fly) {
                currentNode = &n;
                next = n.GetSpline();
                break;
            }
        }
    }
    // The stretch may have advanced above while its spline is the one already followed. Then
    // neither a blend nor a rebuild happens, and the trackers run on undisturbed.
    if (next == followedSpline()) return;
    // The blend copies the main camera's pose as it is now, so it has to start before FollowSpline
    // moves the trackers.
    if (node) {
        BlendOnNodeChange(*node);
    } else if (spline) {
        BlendOnLanding();
    } else if (fly) {
        BlendOnJump();
    }
    FollowSpline(next);
}

void BikeControlManager::OnLevelBegin() {
    isBeginLevel = true;
    if (mixingCamera) mixingCamera->MoveToTopOfPrioritySubqueue();
    isCamAndGestureControl = true;
    // A boss level opens the race screen after its count-down.
    if (!BossManager::Instance()->isOpenBossLevel) ViewOpenCommand::Create(ViewCode::Game, {}).SetCloseLast(true).Execute();
    // A second begin without a release in between stops here; otherwise OnUpdate would be
    // subscribed twice and the watchdog's timers would run at double speed.
    if (isHangFixedUpdate) return;
    BikeControl* control = bikeControl.get();
    EventCenter::SendEvent(this, EventCode::Game_PlayerCarRegister, control);
    isHangFixedUpdate = true;
    MonoAssist::Instance()->EventUpdate.Add({this, &BikeControlManager::OnUpdate});
    BikeResetControlManager::I()->AddEvent();
    if (control) {
        control->AddEvent();
        isControl = true;
        // A kinematic body ignores forces, so physics takes hold of the vehicle only from this
        // point.
        if (engine::Rigidbody* body = control->myRigidbody()) {
            body->SetIsKinematic(false);
            body->constraints = engine::RigidbodyConstraints::None;
        }
    }
}

void BikeControlManager::OnReleaseCurrentLevel() {
    isBeginLevel = false;
    tooSlowTime = 0;
    if (!isHangFixedUpdate) return;
    // Removes the same object and method pair that OnLevelBegin added. When no MonoAssist exists,
    // the rest of the teardown still runs.
    if (MonoAssist* assist = MonoAssist::Existing()) assist->EventUpdate.Remove({this, &BikeControlManager::OnUpdate});
    if (BikeControl* control = bikeControl.get()) control->OnReleaseCurrentLevel();
    BikeResetControlManager::I()->OnReleaseCurrentLevel();
    // Lets the next OnLevelBegin subscribe again.
    isHangFixedUpdate = false;
}

void BikeControlManager::OnUpdate() {
    BikeControl* control = bikeControl.get();
    if (!carProjector || !followTarget || !isCamFollowCar || !control) return;
    // After a respawn request the rest of the frame is skipped, so the listener and the camera
    // target keep their last pose.
    if (Watchdog(engine::Time::deltaTime())) return;
    // The listener stands a little ahead of the race camera, so the vehicle is heard where it is seen.
    if (SoundManager* sound = virtualCamera ? SoundManager::Instance() : nullptr) {
        const engine::Transform* eye = virtualCamera->transform();
        sound->transform()->SetPositionAndRotation(eye->position() + eye->forward() * 6, eye->rotation());
    }
    if (camFollowTarget) {
        // The position comes from the vehicle but the rotation from the spline at the projected
        // point, so the vehicle's own turning and tipping does not swing the camera. The vehicle's
        // rotation serves only while no spline is followed.
        engine::Quaternion rotation = control->transform()->rotation();
        if (engine::SplineComputer* spline = followedSpline()) rotation = spline->Evaluate(carProjector->percent()).rotation();
        camFollowTarget->transform()->SetPositionAndRotation(control->transform()->position(), rotation);
    }
}
