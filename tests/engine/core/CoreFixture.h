/*
 * Names the fixture of the core tests and provides a component that writes down its hook calls.
 * Recorders on several objects can share one journal, so its order shows the order of the calls
 * across objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/RuntimeTest.h"

using CoreTest = RuntimeTest;

// Records hook calls as "name:Hook" into a shared journal.
class Recorder : public engine::Component {
public:
    // Without a journal the recorder stays silent and serves as a plain component to search for.
    explicit Recorder(std::vector<std::string>* journal = nullptr) : journal_(journal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& hook) {
        if (journal_) journal_->push_back(gameObject()->name + ":" + hook);
    }

private:
    // Not owned; the vector must outlive the last hook that can still be called.
    std::vector<std::string>* journal_;
};
