#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/frame/singletons/MonoSingleton.h"

namespace engine {
class CanvasScaler;
}
class KTFloatText;

// Short floating messages over everything, on a canvas of their own; finished toasts are pooled (5 kept).
class MyFloatTextManager : public MonoSingleton<MyFloatTextManager> {
public:
    void Awake() override;
    void ShowFloatText(const std::string& content);
    void FollowCanvasScaler(engine::Vector2 resolution);
    void OnFloatTextDestroy(KTFloatText* floatText);

    engine::Ref<KTFloatText> floatText;
    std::vector<engine::Ref<KTFloatText>> floatTextStack;
    engine::Ref<engine::CanvasScaler> canvasScaler;
};
