#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// Starts every test with no tweens and a quiet log, and steps the tween clock by hand.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::detail::TweenManager::Instance().Clear();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override { engine::detail::TweenManager::Instance().Clear(); }

    // Advances game and real time alike, in one step.
    static void Step(float seconds) { engine::Tweens::Update(seconds, seconds); }

    // A float tween of `value` from its current value.
    engine::Tweener FloatTo(float end, float duration) {
        return engine::Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    float value = 0.0f;
    std::vector<std::string> events;
};
