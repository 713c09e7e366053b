#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/spline/MeshGenerator.h"

// One spline-extruded mesh of the level; the generator hands each build to the mesh filter and collider
// beside it.
class MeshInfo {
public:
    engine::Ref<engine::MeshGenerator> splineUser;
    engine::Ref<engine::MeshFilter> meshFilter;
    int tris = 0;
    bool isAsync = false;  // large meshes build on a worker
};

// Builds the level's track meshes at load, a tier's budget of triangles per frame, then its culling
// sources, then releases the level's bodies and says the level is built (Game_LevelDynamicBuildFinish).
class MonoAutoCallLevelRebuild : public engine::Component {
public:
    // Meshes with more indices than this build on a worker.
    static constexpr int AsyncIndexCount = 17999;

    std::vector<MeshInfo> DynamicMeshInfoList;
    std::vector<engine::Ref<engine::GameObject>> otherDCSourceList;
    std::vector<engine::Ref<engine::Rigidbody>> rigidBodyList;

    bool isCreateFinish = false;
    bool IsOtherCullingInitFinish = false;
    bool isSendDynamicBuildFinish = false;
    int frameCreateLimits = 0;
    int frameCullingObjectLimits = 0;

    void Start() override;
    void Update() override;

private:
    void MeshStep();
    void CullingStep();

    int index_ = 0;
    std::vector<engine::Task<>> taskList_;
};
