#pragma once

#include "engine/storage/JsonRecord.h"

// The record of one owned vehicle, passed and stored by value. Attributes: operation… is handling,
// maxVelocity… top speed, accelerate… acceleration; what a player sees is the score plus the points its
// modification parts add.
struct CarDataStorage {
    int CarId = 0;  // 0 in an empty record
    int StarLv = 0;
    int Wheel = 0;
    int Paint = 0;
    int SkidMark = 0;  // 2020000 shows none
    int operationAttribute = 0;  // scores of the rows in effect
    int maxVelocityAttribute = 0;
    int accelerateAttribute = 0;
    int operationAdd = 0;  // score gained by upgrades
    int maxVelocityAdd = 0;
    int accelerateAdd = 0;
    int operationLv = 0;  // level within the current star
    int maxVelocityLv = 0;
    int accelerateLv = 0;
    int changeOperation = 0;  // points added by modification parts
    int changeVelocity = 0;
    int changeAccelerate = 0;
    int changeOperationMax = 0;  // point capacity for parts
    int changeVelocityMax = 0;
    int changeAccelerateMax = 0;
    int changeOperationCount = 0;  // parts fitted
    int changeVelocityCount = 0;
    int changeAccelerateCount = 0;

    bool operator==(const CarDataStorage&) const = default;
};
SR_JSON_RECORD(CarDataStorage, CarId, StarLv, Wheel, Paint, SkidMark, operationAttribute, maxVelocityAttribute,
               accelerateAttribute, operationAdd, maxVelocityAdd, accelerateAdd, operationLv, maxVelocityLv,
               accelerateLv, changeOperation, changeVelocity, changeAccelerate, changeOperationMax, changeVelocityMax,
               changeAccelerateMax, changeOperationCount, changeVelocityCount, changeAccelerateCount)
