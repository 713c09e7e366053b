/*
 * Shows a timer over the player's head: a bar that shrinks linearly beside a label counting down
 * once a second, both restarted by each SetNosTime call.
 */
#include "game/race/progress/MonoCanvasHeadPlayer.h"

#include <fmt/format.h>

#include "engine/core/Awaitables.h"
#include "engine/ui/UITweens.h"

void MonoCanvasHeadPlayer::Awake() {
    const float height = rectTransformNOSTimerImage ? rectTransformNOSTimerImage->sizeDelta().y : 0;
    maxSize = {maxX, height};
    minSize = {minX, height};
}

void MonoCanvasHeadPlayer::SetNosTime(float time) {
    if (canvas) canvas->SetEnabled(true);
    seceond = static_cast<int>(time);
    tween.Kill();
    if (rectTransformNOSTimerImage) {
        rectTransformNOSTimerImage->SetSizeDelta(maxSize);
        tween = engine::DOSizeDelta(*rectTransformNOSTimerImage, minSize, time).SetEase(engine::Ease::Linear);
    }
    // An earlier count still running would hide the canvas in the middle of the new one.
    StopCoroutine(countDown_);
    countDown_ = StartCoroutine(CountDown());
}

engine::Task<> MonoCanvasHeadPlayer::CountDown() {
    // From 3 it shows 3, 2, 1; the second condition lets a start of 0 show once before the canvas
    // hides.
    for (int left = seceond; left >= 1 || left == seceond; --left) {
        if (text_time) text_time->text = fmt::format("00:0{0}", left);
        co_await engine::WaitForSeconds(1);
    }
    if (canvas) canvas->SetEnabled(false);
}
