#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

// Every test starts from an empty runtime (scenes, managers, singletons, event handlers, frame state) and a
// quiet log, and leaves nothing behind. For the modules below platform; the others take IsolatedTest.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Runtime::Step();
    }
    static void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) engine::Runtime::Step(seconds);
    }
};
