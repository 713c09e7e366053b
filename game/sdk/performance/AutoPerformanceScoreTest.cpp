/*
 * Measures how fast the device issues draw calls and turns that into a stored score. The work is a
 * state machine shared by two entry points: OnFrameRendered takes a sample while the state is
 * Tasting, and Update counts the pauses, runs Complete and finally deactivates the object.
 * StartTest puts the machine into Tasting, and samples add to TotalDrawTimes and
 * TotalDrawMilliseconds, from which Complete computes the result.
 */
#include "game/sdk/performance/AutoPerformanceScoreTest.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/storage/Prefs.h"

void AutoPerformanceScoreTest::OnEnable() {
    // Right after the renderer has drawn the frame's cameras.
    renderedHook_ = engine::Runtime::AddHook(engine::FramePhase::Render, [self = engine::Ref(this)] {
        if (self) self->OnFrameRendered();
    }, 1);
}

// Must pair with OnEnable: renderedHook_ holds only the latest id, so a hook left in place at
// re-enabling could no longer be removed.
void AutoPerformanceScoreTest::OnDisable() { engine::Runtime::RemoveHook(renderedHook_); }

void AutoPerformanceScoreTest::Start() {
    if (RunOnStart) StartTest();
}

void AutoPerformanceScoreTest::StartTest() {
    sampleCounter = 0;
    skipCounter = 0;
    delayFrameCounter = 0;
    startTestTime = engine::Time::realtimeSinceStartup();
    // A finished run deactivates the object, so a repeated test has to wake it to get its frames
    // again.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (!Mesh || !Material) {
        // Draws of nothing would cost nothing and rate any device as the best.
        engine::Log::Error("Render performance test: no mesh or material, not testing");
        // The next Update deactivates the object; no score is stored and OnComplete is not called.
        State = TestState::Freeze;
        return;
    }
    State = TestState::Tasting;
    engine::Log::Info("开启渲染性能测试");
}

void AutoPerformanceScoreTest::OnFrameRendered() {
    if (State != TestState::Tasting) return;
    Sample();
    ++sampleCounter;
    // With skipSample 1 and maximumSampleCounter 5, six samples are drawn: the first is thrown
    // away and sampleCounter returns to 0, then five count. Clearing the totals here also drops
    // those of an earlier run, which StartTest leaves alone.
    if (skipCounter < skipSample) {
        // A warm-up sample counts for nothing.
        TotalDrawTimes = 0;
        TotalDrawMilliseconds = 0;
        sampleCounter = 0;
        ++skipCounter;
    }
    if (sampleCounter < maximumSampleCounter) {
        delayFrameCounter = 0;
        State = TestState::Delaying;
    } else {
        State = TestState::Completed;
    }
}

void AutoPerformanceScoreTest::Sample() {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    engine::RenderBackend& backend = engine::Graphics::backend();
    engine::ScriptableRenderContext context([&backend](const engine::CommandBuffer& buffer) {
        for (const auto& command : buffer.commands()) {
            // Only mesh draws are passed to the backend; other kinds of command are skipped.
            if (const auto* draw = std::get_if<engine::CommandBuffer::DrawMeshCmd>(&command)) {
                engine::DrawCall call;
                call.mesh = draw->mesh;
                call.model = draw->matrix;
                call.material = draw->material;
                call.pass = draw->pass;
                backend.Draw(call, engine::ShaderGlobals());
            }
        }
    });
    const engine::Transform* eye = Camera ? Camera->transform() : nullptr;
    const engine::Vector3 at = eye ? eye->position() + eye->forward() * 10.0f : engine::Vector3();
    const engine::Matrix4x4 model = engine::Matrix4x4::TRS(at, engine::Quaternion::identity(), engine::Vector3::one());
    int draws = 0;
    for (int batch = 0; batch < BatchCountPerFrame; ++batch) {
        for (int i = 0; i < DrawTimesPerBatch; ++i) {
            // A fresh buffer for each draw keeps earlier draws from being replayed, and its
            // recording cost is part of the measured time.
            engine::CommandBuffer buffer;
            buffer.DrawMesh(Mesh, model, Material.get());
            context.ExecuteCommandBuffer(buffer);
            ++draws;
        }
        // The budget is checked after a whole batch, so one batch completes even when it overruns.
        // With BatchCountPerFrame at 1 each sample is exactly DrawTimesPerBatch draws.
        if (Clock::now() - started > std::chrono::milliseconds(FrameTimeMS)) break;
    }
    TotalDrawTimes += draws;
    // Each sample is cut to whole milliseconds: 7.9 ms adds 7, and less than 1 ms adds 0.
    TotalDrawMilliseconds += std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
}

void AutoPerformanceScoreTest::Update() {
    switch (State) {
        case TestState::Delaying:
            // The test precedes the increment, so with DelayFramePerTest 5 the sixth Update
            // returns to Tasting.
            if (delayFrameCounter >= DelayFramePerTest) State = TestState::Tasting;
            ++delayFrameCounter;
            break;
        case TestState::Freeze: gameObject()->SetActive(false); break;
        case TestState::Completed: Complete(); break;
        default: break;
    }
}

void AutoPerformanceScoreTest::Complete() {
    // 500 draws in 40 ms give 12.5 with the default scale and adjustment. The lower bound of 1
    // prevents a division by zero when the samples were all cut to 0 ms.
    TestScore = static_cast<float>(TotalDrawTimes) / static_cast<float>(std::max<std::int64_t>(1, TotalDrawMilliseconds)) *
                    ScoreScale +
                ScoreAdjust;
    engine::Log::InfoF("渲染测试用时(毫秒)：{0}，绘制次数：{1}，得分: {2}。 ({3})秒", TotalDrawMilliseconds, TotalDrawTimes,
                       TestScore, engine::Time::realtimeSinceStartup() - startTestTime);
    const float memory = static_cast<float>(engine::DeviceInfo::SystemMemoryMB());
    // Memory only lowers the score: 1500 MB gives 0.75, and 2000 MB or more gives 1.
    const float m = memory > 2000 ? 1.0f : memory / 2000.0f;
    // The floor of 921600 pixels keeps this divisor at 960 or more, so smaller screens gain
    // nothing further; 1920x1080 gives 1440.
    const float r = std::sqrt(std::max(static_cast<float>(engine::DeviceInfo::ScreenWidth()) *
                                           static_cast<float>(engine::DeviceInfo::ScreenHeight()),
                                       921600.0f));
    // With the defaults, 500 draws reduce to 500 / 5 / 1 / 100 = 1, and a TestScore of 12.5 then
    // gives 1250.
    const float s = static_cast<float>(TotalDrawTimes) / static_cast<float>(DelayFramePerTest) /
                    static_cast<float>(BatchCountPerFrame) / static_cast<float>(DrawTimesPerBatch) *
                    std::trunc(TestScore * 100.0f);
    const float mhz = static_cast<float>(engine::DeviceInfo::ProcessorFrequencyMHz());
    // Continuing that example with 2000 MHz, full memory and 1920x1080: (1250 + 2000) / 1440 is
    // about 2.26.
    MyNewScore = m * (s + mhz) / r;
    engine::Log::ErrorF("新式算分：（主频[{0}]+渲染分[{1}]）*内存系数[{2}]/分辨率系数[{3}] = 得分[{4}]", mhz, s, m, r,
                        MyNewScore);
    engine::EncryptedPrefs::SetFloat(PerformanceScoreKey, MyNewScore);
    // Set before the callback so that an OnComplete that calls StartTest is not overwritten. It
    // also keeps the next Update from scoring again.
    State = TestState::Freeze;
    if (OnComplete) OnComplete();
}
