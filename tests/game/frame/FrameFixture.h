#pragma once

#include "engine/storage/PrefsDatabase.h"
#include "support/IsolatedTest.h"

// Every test starts from nothing and opens the store in its own data folder.
class FrameTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        engine::PrefsDatabase::Close();
    }
    void TearDown() override {
        engine::PrefsDatabase::Close();
        IsolatedTest::TearDown();
    }
};
