/*
 * Spreads the building of a level over frames as a small state machine run from Update. Start sets
 * the budgets for the device tier and freezes the bodies, then MeshStep, CullingStep and the final
 * event follow one another, each opened by the flag the step before it sets. Both steps keep their
 * place between frames in index_.
 */
#include "game/race/MonoAutoCallLevelRebuild.h"

#include <algorithm>
#include <stdexcept>

#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/sdk/performance/PerformanceTool.h"

void MonoAutoCallLevelRebuild::Start() {
    switch (PerformanceTool::currentFpsLevel) {
        case FpsLevel::Low: frameCreateLimits = 2000, frameCullingObjectLimits = 30; break;
        case FpsLevel::Mid: frameCreateLimits = 4000, frameCullingObjectLimits = 50; break;
        case FpsLevel::High: frameCreateLimits = 7000, frameCullingObjectLimits = 80; break;
        case FpsLevel::Best: frameCreateLimits = 10000, frameCullingObjectLimits = 120; break;
        default: throw std::logic_error("MonoAutoCallLevelRebuild: unknown device tier");
    }
    // The bodies stay kinematic until the track is built, so physics does not move them over
    // unfinished meshes.
    for (auto& body : rigidBodyList)
        if (body) body->SetIsKinematic(true);
}

void MonoAutoCallLevelRebuild::Update() {
    if (!isCreateFinish) {
        MeshStep();
    } else if (!IsOtherCullingInitFinish) {
        CullingStep();
    } else if (!isSendDynamicBuildFinish) {
        isSendDynamicBuildFinish = true;
        for (auto& body : rigidBodyList)
            if (body) body->SetIsKinematic(false);
        EventCenter::SendEvent(this, EventCode::Game_LevelDynamicBuildFinish);
    }
}

void MonoAutoCallLevelRebuild::MeshStep() {
    const int count = static_cast<int>(DynamicMeshInfoList.size());
    int counter = 0;
    // The budget is tested before a mesh, not after, so one larger than the whole budget still
    // gets built: at 2000, a mesh of 5000 triangles runs alone and ends the frame's work.
    while (index_ < count && counter < frameCreateLimits) {
        MeshInfo& info = DynamicMeshInfoList[index_++];
        if (!info.splineUser) continue;
        // A mesh with a count of zero still costs 1, which keeps the loop bounded.
        counter += std::max(info.tris, 1);
        if (info.isAsync) {
            info.splineUser->multithreaded = true;
            taskList_.push_back(info.splineUser->RebuildAsync());
        } else {
            info.splineUser->RebuildImmediate();
        }
    }
    if (index_ < count) return;
    // Worker builds may outlast the loop; index_ stays at the end, so later frames come straight
    // to this test.
    if (std::any_of(taskList_.begin(), taskList_.end(), [](const engine::Task<>& t) { return !t.IsCompleted(); })) return;
    taskList_.clear();
    // CullingStep counts with the same index_ and has to start from 0.
    index_ = 0;
    isCreateFinish = true;
}

void MonoAutoCallLevelRebuild::CullingStep() {
    // Our renderer culls by bounds on its own: a culling source needs no set-up beyond its budget.
    const int count = static_cast<int>(otherDCSourceList.size());
    int counter = 0;
    while (index_ < count) {
        // With a limit of 30, 70 sources take three frames: 30, 30 and 10.
        if (++counter > frameCullingObjectLimits) return;
        ++index_;
    }
    index_ = 0;
    IsOtherCullingInitFinish = true;
}
