#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ComponentMethods.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/anim/animator/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/AnimationCurve.h"
#include "support/IsolatedTest.h"

// An empty runtime, a quiet log, and frames of exact binary lengths so clip times add up exactly.
class AnimTest : public IsolatedTest {
protected:
    static void Frames(int count, double seconds = 0.125) { IsolatedTest::Frames(count, seconds); }

    // A clip of `length` seconds moving the root's local x linearly from 0 to `length`.
    std::unique_ptr<engine::AnimationClip> MoveClip(const std::string& name, float length,
                                                    engine::WrapMode wrap = engine::WrapMode::Default) {
        auto clip = std::make_unique<engine::AnimationClip>();
        clip->name = name;
        clip->wrapMode = wrap;
        clip->SetCurve("", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0, 0, length, length));
        return clip;
    }
};

// A component with fields a clip can animate and methods clip events and signals call, journaling the calls.
class Gauge : public engine::Component {
public:
    float scale = 1.0f;
    int count = 0;
    bool lit = false;
    engine::Color tint = engine::Color::white();
    std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping"); }
    void Say(const std::string& text) { calls.push_back("Say:" + text); }
    void Weigh(float value) { calls.push_back("Weigh:" + std::to_string(value)); }
    void Count(int value) { calls.push_back("Count:" + std::to_string(value)); }
};
