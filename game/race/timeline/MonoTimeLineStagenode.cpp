/*
 * Starts a timeline on game time with its camera raised first; Skip does nothing until a director
 * is set or found by BeginPlay.
 */
#include "game/race/timeline/MonoTimeLineStagenode.h"

#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/GameObject.h"

void MonoTimeLineStagenode::BeginPlay() {
    if (!director) director = gameObject()->GetComponent<engine::PlayableDirector>();
    if (!director) return;
    director->timeUpdateMode = engine::DirectorUpdateMode::GameTime;
    if (auto* camera = gameObject()->GetComponentInChildren<engine::VirtualCameraBase>()) camera->MoveToTopOfPrioritySubqueue();
    director->Play();
}

void MonoTimeLineStagenode::Skip() {
    if (!director) return;
    director->SetTime(SkipTime);
    // Applies the new time at once.
    director->Evaluate();
}
