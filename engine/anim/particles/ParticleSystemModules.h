#pragma once

#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// The numbers follow the authoring tool's, so content can store them as numbers.
enum class ParticleSystemCurveMode { Constant = 0, TwoConstants = 3 };
enum class ParticleSystemGradientMode { Color = 0, TwoColors = 2 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 2, Cone = 4, Box = 5, Circle = 10 };

// A number, or one drawn between two for each particle. Content: 5, [2, 8] or the fields.
struct MinMaxCurve {
    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}
    MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}

    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;

    // `random01` picks between the two constants.
    float Evaluate(float random01) const;
};

// A colour, or one drawn between two for each particle. Content: a colour, [colour, colour] or the fields.
struct MinMaxGradient {
    MinMaxGradient() = default;
    MinMaxGradient(Color value) : color(value) {}
    MinMaxGradient(Color min, Color max) : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}

    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color color = Color::white();
    Color colorMin = Color::white();
    Color colorMax = Color::white();

    Color Evaluate(float random01) const;
};

struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    MinMaxCurve startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    MinMaxGradient startColor;
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
};

struct Burst {
    float time = 0.0f;
    int count = 30;
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;
};

// Where particles start and which way they fly: a sphere or hemisphere outward, a cone opening by `angle`
// degrees along +z, a unit box along +z, a circle outward in its plane; moved, turned and scaled by
// position, rotation (Euler degrees) and scale.
struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    Vector3 position = Vector3::zero();
    Vector3 rotation = Vector3::zero();
    Vector3 scale = Vector3::one();
};

template <>
struct FieldReader<MinMaxCurve> {
    static void Read(MinMaxCurve& out, const nlohmann::json& value, ReadContext& context);
};
template <>
struct FieldReader<MinMaxGradient> {
    static void Read(MinMaxGradient& out, const nlohmann::json& value, ReadContext& context);
};

}  // namespace engine
