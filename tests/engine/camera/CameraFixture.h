/*
 * Builds the scene the camera tests share: one object tagged MainCamera that carries both the
 * Camera and the CameraBrain driving it. A test places virtual cameras with Virtual, lets time
 * pass with Frames and compares positions with ExpectAt.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "support/RuntimeTest.h"

// A fresh runtime with a main camera driven by a brain; frames of a fixed length.
class CameraTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::GameObject* main = engine::GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<engine::Camera>();
        brain = main->AddComponent<engine::CameraBrain>();
    }
    // Hides the base version to give camera tests a default step of 0.1 s, so Frames(10) covers
    // one second.
    static void Frames(int count, double seconds = 0.1) { RuntimeTest::Frames(count, seconds); }

    // A virtual camera standing at a position, looking along +z.
    static engine::VirtualCamera* Virtual(const std::string& name, engine::Vector3 position, int priority = 10,
                                          engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        // Set after parenting and in world space, so a parent's own pose does not shift the
        // requested position.
        go->transform()->SetPosition(position);
        auto* vcam = go->AddComponent<engine::VirtualCamera>();
        vcam->priority = priority;
        return vcam;
    }

    // Within a millimetre.
    static void ExpectAt(engine::Vector3 actual, engine::Vector3 expected) {
        EXPECT_LT(engine::Vector3::Distance(actual, expected), 1e-3f)
            << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }

    // Both belong to the main camera object; a test that destroys that object must not use them
    // afterwards.
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
};
