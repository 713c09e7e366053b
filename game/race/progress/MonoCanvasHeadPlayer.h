#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"

// The label over the player's vehicle while a NOS boost runs: a bar that shrinks over the boost and the
// seconds left. One digit: it serves boosts under 10 s.
class MonoCanvasHeadPlayer : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransformNOSTimerImage;
    engine::Ref<engine::Text> text_time;
    float maxX = 200, minX = 0;
    engine::Vector2 maxSize, minSize;
    engine::Tweener tween;
    int seceond = 0;

    void Awake() override;
    // Shows the label for a boost of `time` seconds.
    void SetNosTime(float time);

private:
    engine::Task<> CountDown();
    engine::Coroutine countDown_;
};
