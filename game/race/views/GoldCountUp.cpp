/*
 * Plays a gold gain as a timed chain of sound, coins and a counting label. Play hands back the
 * count's length without waiting for the count, so the caller decides how long to stay. It keeps
 * references to the caller's tween list and counter across its wait, so both must outlive it.
 */
#include "game/race/views/GoldCountUp.h"

#include <cmath>
#include <random>
#include <string>

#include "engine/core/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/text/Text.h"
#include "game/frame/sound/SoundManager.h"
#include "game/race/views/FlyIcons.h"
#include "game/race/views/ViewScreens.h"

float GoldCountUp::Seconds(int gain) const {
    // A gain of 3 takes seconds[0], 8 takes seconds[1], 16 takes seconds[2] and 17 takes
    // seconds[3].
    if (gain < 4) return seconds[0];
    if (gain < 9) return seconds[1];
    if (gain <= 16) return seconds[2];
    return seconds[3];
}

engine::Task<float> GoldCountUp::Play(engine::Image* coin, engine::Transform* coinParent, engine::Vector3 target,
                                      std::vector<engine::TweenHandle>& tweens, engine::TweenHandle& counter,
                                      engine::Ref<engine::Text> label, int before, int after) const {
    std::mt19937 random(ViewScreens::ScatterSeed());
    SoundManager::Instance()->PlaySoundEffect("currency");
    const FlyIcons coins{.source = coin,
                         .parent = coinParent,
                         .target = target,
                         .bend = target,
                         .bendFromScatter = false,
                         .scatter = 100,
                         .fadeIn = true,
                         .fadeOut = true,
                         .name = {}};
    coins.Launch(random, tweens);
    // The first coin lands after 0.2 + 0.4 = 0.6 s, so the count starts as it arrives.
    co_await engine::WaitForSeconds(0.6f);
    const float duration = Seconds(after - before);
    counter.Kill();
    counter = engine::Tweens::To([value = static_cast<float>(before)] { return value; },
                                 [label](float v) {
                                     // Rounding down keeps whole numbers on the label, and the
                                     // final balance appears only when the tween reaches it.
                                     if (label) label->text = std::to_string(static_cast<int>(std::floor(v)));
                                 },
                                 static_cast<float>(after), duration)
                  .SetTarget(*label);
    co_return duration;
}
