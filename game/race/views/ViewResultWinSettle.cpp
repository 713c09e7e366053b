// The result screen's settlement steps: each shows what the drawing granted and then calls CallNext, except
// the paint and treasure steps when they leave for a reward screen.
#include <cmath>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/frame/sound/SoundManager.h"
#include "game/progression/CustomYieldForPassSlider.h"
#include "game/progression/PassManager.h"
#include "game/progression/TreasureManager.h"
#include "game/race/BossManager.h"
#include "game/race/views/FlyIcons.h"
#include "game/race/views/ViewResultWin.h"
#include "game/race/views/ViewScreens.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/shop/ItemManager.h"
#include "game/ui/anim/MonoUIGetInAndOut2.h"
#include "game/ui/widgets/KTShapeSlider.h"

// Steps are stored as functions that return a coroutine, so a step's body is created only when its
// turn comes. An index outside the list starts nothing.
void ViewResultWin::StartStep(int index) {
    if (index < 0 || index >= static_cast<int>(settleActionList.size())) return;
    StartCoroutine(settleActionList[static_cast<std::size_t>(index)]());
}

void ViewResultWin::CallNext() {
    // The index moves on before the test. With three steps the calls give 1 and 2, which start
    // steps, and then 3, which equals the size and starts NextView instead.
    ++settleIndex;
    if (settleIndex < static_cast<int>(settleActionList.size())) {
        StartStep(settleIndex);
        return;
    }
    StartCoroutine(NextView());
}

engine::Task<> ViewResultWin::OnAddGold() {
    anim_gold_background->gameObject()->SetActive(true);
    co_await engine::WaitForSeconds(0.4f);
    const int after = ItemManager::Instance()->Gold;
    // Gold is already the balance after the win. With Gold at 1200 and winData.gold at 200, the
    // last two arguments are 1000 and 1200; this step shows the gain and grants nothing.
    const float seconds = co_await GoldCount.Play(image_gold_fly.get(), image_gold_fly->transform()->parent(),
                                                  image_gold->transform()->position(), tweenList, tween_gold,
                                                  text_gold_top, after - winData.gold, after);
    co_await engine::WaitForSeconds(seconds + 0.1f);
    if (GameManager::Instance()->totalLevelCount() == 2) co_await engine::WaitForSeconds(1);
    // state holds flags for parts still to be shown. While one is left the gold panel stays up for
    // the next step; only the step that finds None sends it out.
    if (state != None) {
        CallNext();
        co_return;
    }
    anim_gold_background->DoAnim(false, {});
    // The chain goes on before the panel has fully left: a Time of 0.5 s gives a wait of 0.35 s.
    co_await engine::WaitForSeconds(0.7f * anim_gold_background->Time);
    CallNext();
}

engine::Task<> ViewResultWin::OnAddBossProcess() {
    co_await engine::WaitForSeconds(0.2f);
    // The step clears its own flag first, so that the test near the end sees only what is left for
    // later steps.
    state &= ~Boss;
    // A copy of the cup flies while the original stays in place. The copy is given the original's
    // anchored position and is destroyed when its move completes.
    engine::GameObject* clone = engine::Instantiate(*image_cup->gameObject(), image_cup->transform()->parent());
    auto* cloneRect = clone->GetComponent<engine::RectTransform>();
    cloneRect->SetAnchoredPosition(image_cup->rectTransform()->anchoredPosition());
    engine::Transform* slot = transform()->Find("image_gold_background/widget_boss_process_background/image_cup_1");
    // A delay of 0.3 s plus 0.3 s of shrinking ends together with the 0.6 s move below. If the
    // slot is not found, the copy moves to where it already is, so the timing stays the same.
    tweenList.push_back(engine::DOScale(*clone->transform(), 0.35f, 0.3f).SetDelay(0.3f));
    engine::Ref<engine::GameObject> cup(clone);
    tweenList.push_back(engine::DOMove(*clone->transform(), slot ? slot->position() : clone->transform()->position(), 0.6f)
                            .SetEase(engine::Ease::InOutSine)
                            .OnComplete([cup] {
                                if (cup) engine::Object::Destroy(cup.get());
                            }));
    co_await engine::WaitForSeconds(0.6f);
    BossManager* boss = BossManager::Instance();
    // lit counts from 1 and the array from 0: a bossProcess of 2 lights element 1. When the boss
    // level is open the last element is lit, whatever bossProcess says. A count of 0, one beyond
    // the array or an empty element lights nothing.
    const int lit = boss->isOpenBossLevel ? static_cast<int>(bossImageArray.size()) : boss->bossProcess;
    if (lit >= 1 && lit <= static_cast<int>(bossImageArray.size()) && bossImageArray[static_cast<std::size_t>(lit - 1)]) {
        engine::Image& light = *bossImageArray[static_cast<std::size_t>(lit - 1)];
        light.color = normalColor;
        tweenList.push_back(engine::DOColor(light, targetColor, 0.2f).SetEase(engine::Ease::OutBack));
    }
    // A trigger index of 0 or more lengthens the pause from 0.5 s to 1.0 s in all.
    if (settleTriggerArray[0] >= 0) {
        co_await engine::WaitForSeconds(0.2f);
        co_await engine::WaitForSeconds(0.3f);
        co_await engine::WaitForSeconds(0.5f);
    } else {
        co_await engine::WaitForSeconds(0.5f);
    }
    anim_boss_process_background->DoAnim(false, {});
    if (state != None) {
        CallNext();
        co_return;
    }
    anim_gold_background->DoAnim(false, {});
    co_await engine::WaitForSeconds(0.5f * anim_gold_background->Time);
    CallNext();
}

engine::Task<> ViewResultWin::OnAddPassProcess() {
    // The boss panel is sent out here as well, because this step may not have been preceded by the
    // boss step. The pass panel follows 0.1 s later.
    anim_boss_process_background->DoAnim(false, {});
    co_await engine::WaitForSeconds(0.1f);
    anim_pass_background->gameObject()->SetActive(true);
    state &= ~Pass;
    anim_pass_background->DoAnim(true, {});
    co_await engine::WaitForSeconds(anim_pass_background->Time);
    SoundManager::Instance()->PlaySoundEffect("slider_grow");
    FlyIcons{.source = image_exp_fly.get(),
             .parent = image_exp_fly->transform()->parent(),
             .target = pos_fly_season->position(),
             .bend = image_pass_exp_icon->transform()->position(),
             .bendFromScatter = true,
             .scatter = 60,
             .fadeIn = false,
             .fadeOut = false,
             .name = "image_exp_fly-{0}"}
        .Launch(random, tweenList);
    // Gives the icons launched above time to fly before the slider starts to move.
    co_await engine::WaitForSeconds(0.6f);
    const PassConfig* config = PassManager::Instance()->currentConfig();
    const int levels = config ? static_cast<int>(config->passLevelList.size()) : 0;
    // The last level has no further progress to show. With 30 levels, a beforeAddPassLevel of 28
    // still runs the slider and 29 skips it. Without a configuration levels is 0, so a level of 0
    // or more skips it too.
    if (beforeAddPassLevel < levels - 1 && ktShapeSlider_pass) {
        // The slider starts from the level and experience saved before the win and runs over
        // winData.passProgress; the step waits until it is done.
        CustomYieldForPassSlider bar(*ktShapeSlider_pass, winData.passProgress, beforeAddPassLevel, beforeAddPassExp,
                                     text_season_process.get(), nullptr, 30, "yellow");
        co_await bar.Wait();
    }
    // With parts left to show, only the pass panel leaves and the gold panel stays for them.
    // Otherwise the gold panel goes out and the boss panel is put at position 0.
    if (state != None) {
        anim_pass_background->DoAnim(false, {});
    } else {
        anim_gold_background->DoAnim(false, {});
        anim_boss_process_background->SetPos(0);
    }
    co_await engine::WaitForSeconds(anim_paint_background->Time);
    CallNext();
}

engine::Task<> ViewResultWin::OnAddPaintProcess() {
    anim_paint_background->gameObject()->SetActive(true);
    anim_paint_background->SetGetInEase(engine::Ease::OutBack).DoAnim(true, {});
    co_await engine::WaitForSeconds(anim_paint_background->Time);
    MyUploadManager::Instance()->DoEventTlm(UploadEventTlmEnum::UE, "view_show", "结算_外观进度");
    SoundManager::Instance()->PlaySoundEffect("slider_grow");
    const int now = TreasureManager::Instance()->treasureSave().NosProcess;
    // A stored process of 35 fills the bar to 0.35. When a reward was reached, or the process
    // stands at 0, the bar runs to full, because the stored number no longer describes the stretch
    // just completed.
    const float fill = (now == 0 || settleTriggerArray[2] >= 0) ? 1.0f : now / 100.0f;
    // The tween's functions hold these Refs instead of the view, and test them on each call, since
    // the widgets may go while it runs.
    engine::Ref<engine::Image> bar = image_paint_fill;
    engine::Ref<engine::RichText> label = tmp_paint_percent;
    tweenList.push_back(engine::Tweens::To([bar] { return bar ? bar->fillAmount : 0.0f; },
                                           [bar, label](float v) {
                                               if (bar) bar->fillAmount = v;
                                               // The cast cuts the fraction off, so 0.357 reads
                                               // "35%".
                                               if (label) label->text = std::to_string(static_cast<int>(v * 100)) + "%";
                                           },
                                           fill, 0.76925f)
                            .SetTarget(*bar));
    // The 0.76925 s of filling plus 0.3 s in which the final value stays readable.
    co_await engine::WaitForSeconds(1.06925f);
    anim_paint_background->DoAnim(false, {});
    // A negative index means that no reward was reached, so the chain simply goes on. Otherwise
    // the index is handed to the reward screen with the prepared data.
    if (settleTriggerArray[2] < 0) {
        co_await engine::WaitForSeconds(0.2f);
        CallNext();
        co_return;
    }
    viewPaintRewardData.Index = settleTriggerArray[2];
    if (!ViewScreens::OpenRewardScreen(ViewCode::GetPaint, viewPaintRewardData)) {
        // The bar has moved on to its next reward: without the reward screen the item is paid here.
        ItemManager::Instance()->AddItem(viewPaintRewardData.ItemID, 1, true, "关卡");
        CallNext();
        co_return;
    }
    // There is no CallNext on this path: the chain rests until the reward screen closes and OnShow
    // finds this flag. Calling it here as well would run the next step behind the reward screen
    // and skip one on return.
    isMidJumpOut = true;
}

engine::Task<> ViewResultWin::OnAddThreeTreasureProcess() {
    // A negative index means that no treasure was reached; the step then passes on at once without
    // a pause.
    if (settleTriggerArray[3] < 0) {
        CallNext();
        co_return;
    }
    co_await engine::WaitForSeconds(0.33f);
    if (!ViewScreens::OpenRewardScreen(ViewCode::Treasure, viewTreasureRewardData)) {
        // Without the reward screen the item is paid here in its full Count, so the player does
        // not lose it. The chain then goes on by itself.
        ItemManager::Instance()->AddItem(viewTreasureRewardData.ItemID, viewTreasureRewardData.Count, true, "关卡");
        CallNext();
        co_return;
    }
    // As in the paint step, OnShow resumes the chain when this view shows again.
    isMidJumpOut = true;
}
