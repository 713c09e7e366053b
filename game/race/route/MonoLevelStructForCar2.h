#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/race/route/LevelProgressNode.h"

// A level's route: its stretches from the start to the finish line, on every level template.
class MonoLevelStructForCar2 : public engine::Component {
public:
    engine::Ref<engine::GameObject> ValidAreaGroup;
    float totalLength = 0;
    bool isHandMade = false;
    std::vector<LevelProgressNode> LevelProgressNodeList;

    // The jump components of the jump stretches, in route order; built on first use and kept.
    const std::vector<engine::Ref<MonoFlyForCar2>>& AllFly();
    // The player is in the flight of one of the route's jumps.
    bool isFlying();

    // The share of the lap driven: the shares of the stretches before `nodeIndex` plus that stretch's share
    // times the percent on its spline. An index off the route (below 0) counts as the first stretch.
    float Progress(int nodeIndex, double percent) const;
    // The index of the first stretch on that spline, or -1.
    int IndexOf(const engine::SplineComputer* spline) const;

    // Refuses a route the vehicles cannot drive: no stretch, a stretch without width, or shares that do not
    // add up to 1. Throws engine::ContentError naming `levelName` and the field.
    void CheckRoute(std::string_view levelName) const;

private:
    std::vector<engine::Ref<MonoFlyForCar2>> allFly_;
    bool allFlyBuilt_ = false;
};
