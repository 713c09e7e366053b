#include "game/vehicle/InputManager.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"

void InputManager::Init() {
    if (updating_) return;
    MonoAssist::Instance()->EventUpdate.Add({this, &InputManager::OnUpdate});
    updating_ = true;
}

void InputManager::SetHandThrottleInput(bool hand) {
    EventCenter::SendEvent(this, EventCode::Game_InputPointerDownChange, hand);
    isHandThrottleInput_ = hand;
}

void InputManager::SetAutoThrottleInput(float time) {
    autoThrottleTimeList.push_back(time);
    isAutoThrottleInput = true;
}

void InputManager::SetDragPointRatio(float ratio) {
    dragPointRatio_ = engine::Mathf::Clamp(ratio, -1, 1);
    OnDragRatioChange.Invoke(dragPointRatio_);
}

void InputManager::OnUpdate() {
    if (autoThrottleTimeList.empty()) return;
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < autoThrottleTimeList.size();) {
        autoThrottleTimeList[i] -= dt;
        if (autoThrottleTimeList[i] <= 0) {
            autoThrottleTimeList.erase(autoThrottleTimeList.begin() + static_cast<std::ptrdiff_t>(i));
            if (autoThrottleTimeList.empty()) isAutoThrottleInput = false;
        } else {
            ++i;
        }
    }
}
