/*
 * Runs a one-time fly-by. Awake freezes the animators and puts a FlyEffectTrigger on the
 * collider's object; when the first car of the race list enters it, Play starts the plane at once.
 * The rest follows on separate timers: two coroutines owned by this component, and one-time
 * actions handed to MonoAssist.
 */
#include "game/world/setpieces/FlyEffectController.h"

#include "engine/core/Awaitables.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/race/GameManager.h"
#include "game/race/track/ColliderOwner.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/RaceVehicle.h"

void FlyEffectController::Awake() {
    Hold();
    // The collider may sit on another object, so a component added there passes its hits on to
    // this controller.
    if (collider) collider->gameObject()->AddComponent<FlyEffectTrigger>()->controller = this;
}

void FlyEffectController::OnEnable() {
    for (auto& item : delayShowGroup)
        if (item.go) item.go->SetActive(false);
}

// Every piece on its first frame, standing still.
void FlyEffectController::Hold() {
    for (auto [animator, state] : {std::pair{anim_plane.get(), "fly"}, {anim_left.get(), "lou"}, {anim_right.get(), "lou"}}) {
        if (!animator) continue;
        animator->Play(state, 0, 0);
        // The state is already rewound, so starting a piece later takes no more than setting its
        // speed to 1.
        animator->speed = 0;
    }
}

void FlyEffectController::Play() {
    if (isPlay) return;
    isPlay = true;
    Hold();
    if (anim_plane) anim_plane->speed = 1;
    PlaneSmoke().SetOwner(this);
    for (auto& item : delayGroup) {
        if (!item.ps) continue;
        engine::Ref<engine::ParticleSystem> ps = item.ps;
        // Stored milliseconds become seconds here: 1500 gives 1.5. The lambda holds its own
        // reference rather than the list item, and tests it again because the effect may be gone
        // by then.
        MonoAssist::Instance()->AddOneTimeAction(item.delay / 1000, [ps] {
            if (ps) ps->Play(true);
        });
    }
    for (auto& item : delayShowGroup) {
        if (!item.go) continue;
        engine::Ref<engine::GameObject> go = item.go;
        MonoAssist::Instance()->AddOneTimeAction(item.delay / 1000, [go] {
            if (go) go->SetActive(true);
        });
    }
    SidePieces().SetOwner(this);
}

engine::Task<> FlyEffectController::PlaneSmoke() {
    co_await engine::Delay(PlaneSmokeDelayMs);
    if (ps_plane) ps_plane->Play(true);
}

engine::Task<> FlyEffectController::SidePieces() {
    // Zero or a negative value skips the wait.
    if (delayBuilding > 0) co_await engine::Delay(delayBuilding);
    for (auto& ps : {ps_left, ps_right})
        if (ps) ps->Play(true);
    for (auto& animator : {anim_left, anim_right})
        if (animator) animator->speed = 1;
}

void FlyEffectTrigger::OnTriggerEnter(engine::Collider& other) {
    const auto& cars = GameManager::Instance()->CurrentCarList;
    // The list can be empty or its first entry unset, so both are checked before the entering
    // collider's owner is compared with that car.
    if (!controller || cars.empty() || !cars[0] || !RaceVehicleOf(other) || ColliderOwner(other) != cars[0]->gameObject())
        return;
    controller->Play();
}
