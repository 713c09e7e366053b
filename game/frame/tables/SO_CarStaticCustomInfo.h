#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/frame/tables/SO_DefineDependenceSupport.h"

// The door hinge axis.
enum class DoorAxis { X = 0, Y = 1, Z = 2 };

enum class UnlockRequestType { Owned = 0, Gold = 1, Gem = 2, SignUp = 3, WatchAD = 4 };

// A vehicle model, 0 to 21.
enum class CarEnum : int {};

// A paint offered for a vehicle in the authoring tool.
struct PaintAndCost {
    bool isShowTexture = false;
    engine::Color color;
    std::string MaterialAAPath;
    UnlockRequestType UnlockType = UnlockRequestType::Owned;
    int RequestCount = 0;
    std::string PaintAAPath;
};

// A per-vehicle description for the authoring tool. Nothing loads it at run time, so it has no resource path.
// The vehicle picture and the garage's wheel records are left out until the engine has sprites and the
// garage its wheel records.
class SO_CarStaticCustomInfo : public SO_DefineDependenceSupport {
public:
    std::string CarCHNName;
    ::CarEnum CarEnum{};
    DoorAxis axisLeftDoor = DoorAxis::X;
    float leftBeginAngle = 0;
    float leftEndAngle = 0;
    DoorAxis axisRightDoor = DoorAxis::X;
    float rightBeginAngle = 0;
    float rightEndAngle = 0;
    float MaxSpeed = 0;
    float Power = 0;
    float Brakes = 0;
    float Drifts = 0;
    std::string StandardWheelInfoAAPath;
    int StandardWheelInfoID = 0;
    std::vector<PaintAndCost> PaintList;
};
