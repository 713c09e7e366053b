/*
 * Lets through only the first entry of a vehicle that is not driven by the AI, then plays the clip
 * or, failing that, the timeline. The clip needs targetParent as well; if either is missing,
 * timelineAsset decides whether the timeline runs. The timeline methods do nothing without a
 * director.
 */
#include "game/world/movers/MonoSpecialArea.h"

#include "engine/core/GameObject.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/RaceVehicle.h"

void MonoSpecialArea::OnTriggerEnter(engine::Collider& other) {
    CarForSelect* car = RaceVehicleOf(other);
    BikeControl* control = car ? car->bikeControl() : nullptr;
    // A collider without a bike control is turned away too, and neither it nor an AI car uses up
    // the one entry.
    if (!control || control->isAICar || enterCount != 0) return;
    if (animationClip && targetParent) {
        engine::Animation* player = targetParent->gameObject()->GetComponent<engine::Animation>();
        // An Animation already on the target is used again, so no second one is added beside it.
        if (!player) player = targetParent->gameObject()->AddComponent<engine::Animation>();
        player->playAutomatically = false;
        // The Animation component plays clips marked legacy, so the mark is set before the clip is
        // added.
        animationClip->legacy = true;
        player->AddClip(animationClip.get(), animationClip->name);
        player->clip = animationClip;
        player->Play();
        animation = player;
    } else if (timelineAsset) {
        PlayTimeline();
    }
    // Once a level, whatever it played.
    ++enterCount;
}

void MonoSpecialArea::PlayTimeline() {
    if (director) director->Play();
}

void MonoSpecialArea::PauseTimeline() {
    if (director) director->Pause();
}

void MonoSpecialArea::StopTimeline() {
    if (director) director->Stop();
}
