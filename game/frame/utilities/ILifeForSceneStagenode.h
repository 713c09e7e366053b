#pragma once

// Carried by level components whose life ends with the level.
class ILifeForSceneStagenode {
public:
    virtual ~ILifeForSceneStagenode() = default;
};
