/*
 * Turns held keys into steering: each frame it ends the previous tap, moves a kept ratio with the
 * steering keys and hands that ratio to the virtual finger.
 */
#include "game/play/KeyboardFinger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

void KeyboardFinger::Install() {
    engine::GameObject* keyboard = engine::GameObject::Create("keyboard");
    engine::Object::DontDestroyOnLoad(keyboard);
    keyboard->AddComponent<KeyboardFinger>();
}

void KeyboardFinger::Update() {
    using engine::Input;
    using engine::KeyCode;
    // Comes first, since a new tap is refused while the previous one is still down.
    finger_.EndTap();
    const bool left = Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A);
    const bool right = Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D);
    const float step = SteerSpeed * engine::Time::unscaledDeltaTime();
    // Both directions held together cancel out; a 0.02 s frame moves the ratio by 0.05.
    ratio = std::clamp(ratio + (right ? step : 0.0f) - (left ? step : 0.0f), -1.0f, 1.0f);
    if (Input::GetKey(KeyCode::Space)) finger_.Hold(ratio);
    else finger_.Lift();
    if (Input::GetKeyDown(KeyCode::N)) finger_.TapNos();
}
