#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

// A level's sky: our sky is a gradient, so its "material" is the three colours of the gradient.
class LevelSkyBox {
public:
    engine::Color skyTopColor{0.22f, 0.45f, 0.85f, 1};
    engine::Color skyHorizonColor{0.75f, 0.83f, 0.92f, 1};
    engine::Color skyBottomColor{0.35f, 0.33f, 0.3f, 1};

    void Apply() const;
    static LevelSkyBox Current();
};

// The objects of one lap, shown from that lap on.
class TrapGroupByLap {
public:
    std::vector<engine::Ref<engine::GameObject>> stagenodeList;
    engine::Ref<engine::GameObject> Root;
    std::string LabelName;
};

// What a level template holds for the race flow: its look, the start and podium slots, the lap sets and
// the components that clean up at teardown. On the level root.
class MonoLevelConst : public engine::Component {
public:
    LevelSkyBox material_sky_box;
    engine::AmbientMode ambientMode = engine::AmbientMode::Skybox;
    float ambientIntensity = 1;
    engine::Color colorHDR = engine::Color::white();
    std::vector<engine::Ref<engine::Transform>> beginPosList;
    std::vector<engine::Ref<engine::Transform>> endPosList;
    engine::Ref<engine::Transform> endCamPoint;
    std::vector<TrapGroupByLap> trapGroupByLapList;
    std::vector<engine::Ref<engine::Component>> lifeList;

    // Fog off as the level is placed, before its own lighting capture (CustomLightMap) puts its fog back at
    // the end of that frame; the sky and ambient light when it starts.
    void Awake() override;
    void Start() override;
};
