#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"

// A fresh runtime, log and play log for every test; frames of 1/60 s.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Settings::Reset();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Settings::Reset();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Runtime::Step();
    }

    // A mono clip of `seconds` at 8 kHz holding a quiet square wave.
    static std::unique_ptr<engine::AudioClip> Clip(std::string name, float seconds) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000.0f));
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 3000 : -3000;
        return std::make_unique<engine::AudioClip>(std::move(name), 1, 8000, std::move(samples));
    }
};
