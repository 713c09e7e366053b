/*
 * Plays a list of particle systems when the player reaches the finish area and stops them when the
 * level is released. Awake adds both listeners, and CleanUp and OnDestroy each end in Unlisten.
 */
#include "game/world/setpieces/MonoFireWorkGroup.h"

#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"

void MonoFireWorkGroup::Awake() {
    EventCenter::AddListener(EventCode::Game_PlayerArriveFinishArea, EventHandler(this, &MonoFireWorkGroup::OnArrive));
    EventCenter::AddListener(EventCode::Asset_ReleaseCurrentLevel, EventHandler(this, &MonoFireWorkGroup::OnRelease));
    listening_ = true;
}

void MonoFireWorkGroup::OnArrive(const std::any&, const KTEventArgs&) {
    for (auto& ps : ParticleSystemList)
        if (ps) ps->Play(true);
}

void MonoFireWorkGroup::CleanUp() {
    for (auto& ps : ParticleSystemList)
        if (ps) ps->Stop(true);
    Unlisten();
}

void MonoFireWorkGroup::Unlisten() {
    // A level release followed by destruction comes here twice; the flag lets the removal run
    // once.
    if (!listening_) return;
    listening_ = false;
    // Must name the same event, object and method as in Awake.
    EventCenter::RemoveListener(EventCode::Game_PlayerArriveFinishArea, EventHandler(this, &MonoFireWorkGroup::OnArrive));
    EventCenter::RemoveListener(EventCode::Asset_ReleaseCurrentLevel, EventHandler(this, &MonoFireWorkGroup::OnRelease));
}
