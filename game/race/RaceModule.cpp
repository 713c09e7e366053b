#include "game/race/RaceModule.h"

#include "engine/assets/Fields.h"
#include "game/race/route/LevelProgressNode.h"
#include "game/race/route/MonoLevelStructForCar2.h"

void RegisterRaceModule() {
    SR_TYPE(MonoLevelStructForCar2, ValidAreaGroup, totalLength, isHandMade, LevelProgressNodeList);
    SR_TYPE(LevelProgressNode, spline, fly, length, proportion, roadWidth, offsetY, isRoadWidthCurveLeft,
            isRoadWidthCurveRight, curveLeft, curveRight);
}
