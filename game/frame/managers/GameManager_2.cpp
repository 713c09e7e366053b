/*
 * Start applies the settings and publishes the component in MonoInstance, which a runtime reset
 * clears.
 */
#include "game/frame/managers/GameManager_2.h"

#include "engine/core/Application.h"
#include "engine/platform/Screen.h"
#include "engine/core/Runtime.h"

namespace {
// The comma expression registers the hook during static initialisation and yields true.
const bool resetRegistered = (engine::Runtime::OnReset([] { GameManager_2::MonoInstance = nullptr; }), true);
}  // namespace

void GameManager_2::Start() {
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    engine::Application::SetTargetFrameRate(60);
    engine::Object::DontDestroyOnLoad(gameObject());
    MonoInstance = this;
}
