/*
 * Animates a pass bar from an earlier level and experience up to the granted total. The
 * constructor launches a coroutine that takes the grant apart level by level, moves the slider,
 * starts tweens for the label and sleeps for as long as each of them runs. The coroutine and the
 * waiting object share one small state, whose flag is cleared at the very end; Wait watches only
 * that flag. The slider owns the task, and the loop checks the slider again before each level.
 */
#include "game/progression/CustomYieldForPassSlider.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Awaitables.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/text/TextGraphic.h"
#include "game/progression/PassManager.h"
#include "game/ui/widgets/KTShapeSlider.h"

namespace {

// Holds the two possible label targets and the colour of the number. It is copied into the tween
// callbacks, so it must stay usable after the call that made it has returned.
struct Labels {
    engine::Ref<engine::TextGraphic> text, tmp;
    std::string color;

    void Write(int current, int max, int size, bool isMax) const {
        // The plain label wins when both are set; with neither, the write does nothing.
        engine::TextGraphic* label = text ? text.get() : tmp.get();
        if (!label) return;
        // With 12 of 50 the text is a coloured 12 followed by /50 in the label's own style; only
        // the first number gets the colour and size.
        label->text = isMax ? fmt::format("<color={0}><size={1}>Max</size></color>", color, size)
                            : fmt::format("<color={0}><size={1}>{2}</size></color>/{3}", color, size, current, max);
    }
};

// The label counts from `from` to `to` in 0.4 s while it stays over `max`.
void CountLabel(const Labels& labels, int from, int to, int max, int size) {
    // The getter and setter share this value, and it has to outlive this function because the
    // tween calls them on later frames.
    auto shown = std::make_shared<float>(static_cast<float>(from));
    engine::Tweens::To([shown] { return *shown; },
                       [shown, labels, max, size](float v) {
                           *shown = v;
                           labels.Write(static_cast<int>(std::floor(v)), max, size, false);
                       },
                       static_cast<float>(to), 0.4f);
}

// The font size goes up by 8 and back in 0.4 s.
void PulseLabel(const Labels& labels, int max, int size, bool isMax) {
    // From size 30 the text grows to 38 in 0.2 s, and the second, reversed loop brings it back to
    // 30.
    auto shown = std::make_shared<float>(static_cast<float>(size));
    engine::Tweens::To([shown] { return *shown; },
                       [shown, labels, max, isMax](float v) {
                           *shown = v;
                           labels.Write(max, max, static_cast<int>(std::round(v)), isMax);
                       },
                       static_cast<float>(size + 8), 0.2f)
        .SetLoops(2, engine::LoopType::Yoyo);
}

// The parameters are taken by value because the coroutine goes on after the constructor's
// arguments are gone. The shared state likewise outlives the object that started it.
engine::Task<> DoPassSliderValue(engine::Ref<KTShapeSlider> slider, int expAdd, int level, int current, Labels labels,
                                 int fontSize, std::shared_ptr<CustomYieldForPassSlider::State> state) {
    const PassConfig* config = PassManager::Instance()->currentConfig();
    // A copy of the rows stays valid across the delays even if the season's config is replaced
    // meanwhile; no config gives an empty list, and the loop then ends at once.
    const std::vector<SinglePassLevel> rows = config ? config->passLevelList : std::vector<SinglePassLevel>{};
    const int count = static_cast<int>(rows.size());
    const std::string yellow = "yellow";
    int currentMax = level < count ? rows[static_cast<std::size_t>(level)].ExpRequest : 0;
    while (slider) {
        if (level < count) currentMax = rows[static_cast<std::size_t>(level)].ExpRequest;
        if (expAdd <= 0 || level >= count) break;
        const int diff = currentMax - current;
        if (expAdd == diff || level == count - 1) {
            expAdd -= diff;
            ++level;
            slider->DoValue(1, 0.4f);
            CountLabel(labels, current, currentMax, currentMax, fontSize);
            current = 0;
            co_await engine::Delay(400);
            // The pulse is yellow in a copy, which leaves the caller's colour in labels.
            Labels pulse = labels;
            pulse.color = yellow;
            // The level was already raised above, so it equals count exactly when the last row has
            // been filled, and the label then shows Max.
            PulseLabel(pulse, currentMax, fontSize, level == count);
            co_await engine::Delay(400);
        } else if (expAdd < diff) {
            // The rest of the grant fits inside this level, so the bar stops part of the way: 30
            // of 150 gives 0.2.
            slider->DoValue(static_cast<float>(current + expAdd) / static_cast<float>(currentMax), 0.4f);
            const auto& save = PassManager::Instance()->currentPassSave;
            // The count ends on the saved experience when there is a save, and otherwise on the
            // sum worked out here.
            CountLabel(labels, current, save ? save->currentEXP : current + expAdd, currentMax, fontSize);
            expAdd = 0;
            co_await engine::Delay(400);
        } else {
            // The grant overflows this level. With 80 of 100 and 50 to add, 20 fill the bar and 30
            // carry over to the next level, which starts from 0.
            expAdd -= diff;
            ++level;
            slider->DoValue(1, 0.4f);
            CountLabel(labels, current, currentMax, currentMax, fontSize);
            current = 0;
            co_await engine::Delay(400);
            PulseLabel(labels, currentMax, fontSize, false);
            co_await engine::Delay(400);
            // The bar is emptied before the next level fills. The slider is tested again because
            // it may have gone during the delays.
            if (slider) slider->DoValue(0, 0.1f);
            co_await engine::Delay(100);
        }
    }
    // This pause also runs when there was nothing to add, so a waiter is held for at least 600 ms.
    co_await engine::Delay(600);
    state->isWaiting = false;
}

}  // namespace

CustomYieldForPassSlider::CustomYieldForPassSlider(KTShapeSlider& slider, int expAdd, int beforeAddLevel,
                                                   int beforeAddExp, engine::TextGraphic* text,
                                                   engine::TextGraphic* tmp, int fontSize, std::string fontColor)
    : state_(std::make_shared<State>()) {
    DoPassSliderValue(engine::Ref<KTShapeSlider>(&slider), expAdd, beforeAddLevel, beforeAddExp,
                      Labels{engine::Ref<engine::TextGraphic>(text), engine::Ref<engine::TextGraphic>(tmp),
                             std::move(fontColor)},
                      fontSize, state_)
        .SetOwner(engine::Ref<engine::Object>(&slider));
}

engine::Task<> CustomYieldForPassSlider::Wait() const {
    // Holds the animation's state, so the wait never reads the bar, whoever awaits it and for how long.
    auto waiting = [state = state_] { return state->isWaiting; };
    co_await engine::WaitWhile(waiting);
}
