#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

// Forecasts a body's flight: fixed steps of integration with drag and down force, one ray per step, up to the
// first object hit.
class RigidbodyExtension {
public:
    struct MovementInfo {
        engine::Vector3 pos;    // metres, world
        engine::Vector3 speed;  // m/s, world
    };

    // The points after the first step, up to and ending at the first hit. `lastHitGo` is reset at the start;
    // `layer` is written only on a hit.
    static std::vector<MovementInfo> CalculateMovement(engine::Vector3 position, engine::Vector3 velocity,
                                                       engine::Vector3 gravity, int stepCount,
                                                       int calculateCountPerStep, engine::Vector3 addedSpeed,
                                                       engine::Vector3 addedForce, float mass, float drag,
                                                       int maskLayer, int& layer, float downforce,
                                                       engine::GameObject*& lastHitGo);
    // With the engine's gravity.
    static std::vector<MovementInfo> GetMoveForecastPoints(engine::Vector3 pos, engine::Vector3 velDir, int stepCount,
                                                           int calculateCountPerStep, float mass, float drag,
                                                           engine::Vector3 addSpeed, engine::Vector3 addForce,
                                                           int maskLayer, int& hitLayer,
                                                           engine::GameObject*& lastHitGo, float downforce);
    // From a body as it is: a kinematic body starts at rest and without gravity.
    static std::vector<MovementInfo> CalculateMovement(const engine::Rigidbody& that, int stepCount,
                                                       int calculateCountPerStep, engine::Vector3 addedSpeed,
                                                       engine::Vector3 addedForce, int maskLayer, int& hitLayer,
                                                       engine::GameObject*& lastHitGo, float downforce);

    // One step of `count` fixed steps.
    static MovementInfo CalculateNewPos(const MovementInfo& movement, engine::Vector3 gra, float drag, int count,
                                        float forceToVel, float downforce);
};
