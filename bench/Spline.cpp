/*
 * Times projecting points onto a generated road curve and evaluating positions along it, for roads
 * of 50, 400 and 3200 control points. The curve and the probe points are built before the timed
 * loops. Projection runs on both Catmull-Rom and Bezier curves, evaluation on Catmull-Rom alone.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/spline/SplineCurve.h"

namespace {

using engine::SplineCurve;
using engine::SplinePoint;
using engine::Vector3;

// A winding road with hills, a control point every 10 m: 200 points are a long level's route.
SplineCurve Road(engine::SplineType type, int count) {
    std::vector<SplinePoint> points;
    for (int i = 0; i < count; ++i) {
        const float z = 10.0f * i;
        points.emplace_back(Vector3(25.0f * std::sin(i * 0.21f), 4.0f * std::sin(i * 0.05f), z));
    }
    return SplineCurve(points, type, 10);
}

// Points scattered beside the road, so each projection lands somewhere else along it.
std::vector<Vector3> Probes(const SplineCurve& road) {
    std::vector<Vector3> probes;
    for (int i = 0; i < 256; ++i) {
        // The fractional part of i * 0.618034 scatters successive probes over the whole road: i =
        // 1, 2, 3 give about 0.618, 0.236, 0.854.
        const engine::SplineSample s = road.Evaluate((i * 0.618034) - std::floor(i * 0.618034));
        probes.push_back(s.position + s.right() * (static_cast<float>(i % 13) - 6.0f) + s.up * 1.5f);
    }
    return probes;
}

// range(0): control points.
void ProjectOntoRoad(benchmark::State& state, engine::SplineType type) {
    const SplineCurve road = Road(type, static_cast<int>(state.range(0)));
    const std::vector<Vector3> probes = Probes(road);
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index at 256 probes, so their number has to stay a power of two, one
        // above the mask.
        benchmark::DoNotOptimize(road.Project(probes[i++ & 255]));
    }
}

void EvaluateOnRoad(benchmark::State& state) {
    const SplineCurve road = Road(engine::SplineType::CatmullRom, static_cast<int>(state.range(0)));
    double p = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(road.Evaluate(p));
        // Back to 0 before p would reach 1: 73 positions a lap, the last near 0.9864.
        p = p + 0.0137 >= 1.0 ? 0.0 : p + 0.0137;
    }
}

}  // namespace

BENCHMARK_CAPTURE(ProjectOntoRoad, CatmullRom, engine::SplineType::CatmullRom)->Arg(50)->Arg(400)->Arg(3200);
BENCHMARK_CAPTURE(ProjectOntoRoad, Bezier, engine::SplineType::Bezier)->Arg(50)->Arg(400)->Arg(3200);
BENCHMARK(EvaluateOnRoad)->Arg(50)->Arg(400)->Arg(3200);
BENCHMARK_MAIN();
