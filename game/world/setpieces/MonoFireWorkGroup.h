#pragma once

#include <vector>

#include "engine/anim/particles/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/frame/l10n/iCleanUp.h"
#include "game/frame/utilities/ILifeForSceneStagenode.h"

// Fireworks over the finish: they go up when the player arrives and stop as the level goes.
class MonoFireWorkGroup : public engine::Component, public iCleanUp, public ILifeForSceneStagenode {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystemList;

    void Awake() override;
    void OnDestroy() override { Unlisten(); }
    void CleanUp() override;

private:
    void OnArrive(const std::any&, const KTEventArgs&);
    void OnRelease(const std::any&, const KTEventArgs&) { CleanUp(); }
    void Unlisten();
    bool listening_ = false;
};
