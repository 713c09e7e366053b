#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {
class Camera;
class Material;
struct Mesh;
}  // namespace engine

// A draw-call benchmark: after each rendered frame it draws `Mesh` with `Material` in front of `Camera` in
// batches until the frame's time budget is spent, over a few samples with pauses between them, then rates the
// device from the draws per millisecond, the processor, the memory and the screen, and stores the score under
// "PerformanceScore". Nothing in the game starts it or reads the score; a scene object runs it.
class AutoPerformanceScoreTest : public engine::Component {
public:
    enum class TestState { Waiting = 0, Tasting = 1, Delaying = 2, Completed = 3, Freeze = 4 };

    static constexpr const char* PerformanceScoreKey = "PerformanceScore";

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void StartTest();

    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Material> Material;
    std::shared_ptr<const engine::Mesh> Mesh;
    int sampleCounter = 0;
    int skipCounter = 0;
    int skipSample = 1;
    int maximumSampleCounter = 5;
    int DrawTimesPerBatch = 100;
    int BatchCountPerFrame = 1;
    int FrameTimeMS = 10;
    int DelayFramePerTest = 5;
    float ScoreScale = 1;
    float ScoreAdjust = 0;
    float TestScore = 0;
    int TotalDrawTimes = 0;
    std::int64_t TotalDrawMilliseconds = 0;
    int delayFrameCounter = 0;
    bool RunOnStart = true;
    std::function<void()> OnComplete;
    float MyNewScore = 0;
    TestState State = TestState::Waiting;

private:
    void OnFrameRendered();
    void Sample();
    void Complete();

    float startTestTime = 0;
    engine::Runtime::HookId renderedHook_ = 0;
};
