/*
 * Grants the boss prize and the pass experience as soon as the screen is drawn, then lets
 * animations catch up with the balances. DrawView keeps the gold and pass progress from before
 * each grant; OnShow starts the experience flight and the bar, and continuing counts the gold from
 * the kept value to the live one. A finished advert adds twice the prize and then continues by
 * itself. Two flags, isGoldStarted and isWatchADSuccess, keep the buttons from counting or paying
 * twice, and CleanUp kills the tweens gathered on the way.
 */
#include "game/race/views/ViewBossLevelWin.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/frame/sound/SoundManager.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/progression/CustomYieldForPassSlider.h"
#include "game/progression/PassManager.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/race/views/FlyIcons.h"
#include "game/race/views/ViewScreens.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/shop/ItemManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/UVImage.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/ui/widgets/KTShapeSlider.h"
#include "game/ui/widgets/KTUIButton.h"

namespace {

constexpr const char* Reward = "image_gold_exp_background";

std::string Path(const char* rest) { return std::string(Reward) + "/" + rest; }

}  // namespace

void ViewBossLevelWin::InitViewData() {
    tweenList.clear();
    // This generator scatters the experience icons; the gold coins seed one of their own in
    // GoldCountUp.
    random.seed(ViewScreens::ScatterSeed());
}

void ViewBossLevelWin::InitViewElement() {
    button_ad_x3 = GetElement<KTUIButton>("button_ad_x3");
    button_tap_to_continue = GetElement<KTUIButton>("button_tap_to_continue");
    tmp_tab_to_continue = GetElement<engine::RichText>("button_tap_to_continue/tmp_tab_to_continue");
    tmp_gold_reward = GetElement<engine::RichText>(Path("widget_gold/tmp_gold_reward"));
    widget_gold = GetElement<engine::Transform>(Path("widget_gold"))->gameObject();
    tmp_exp_reward = GetElement<engine::RichText>(Path("widget_xp/tmp_exp_reward"));
    widget_xp = GetElement<engine::Transform>(Path("widget_xp"))->gameObject();
    image_gold_icon_fly = GetElement<engine::Image>(Path("widget_gold/image_gold_icon_fly"));
    image_pass_exp_fly = GetElement<engine::Image>(Path("widget_xp/image_pass_exp_fly"));
    text_gold_top = GetElement<engine::Text>("text_gold_top");
    image_gold = GetElement<engine::Image>("text_gold_top/image_gold");
    widget_season = GetElement<engine::Transform>("widget_season")->gameObject();
    tmp_season_version = GetElement<engine::RichText>("widget_season/text_season_version");
    tmp_season_process = GetElement<engine::RichText>("widget_season/tmp_season_process");
    image_season_icon = GetElement<engine::Image>("widget_season/image_season_icon");
    image_season_fill_background = GetElement<engine::Image>("widget_season/image_season_fill_background");
    image_season_fill = GetElement<engine::Image>("widget_season/image_season_fill_background/image_season_fill");
}

void ViewBossLevelWin::RegisterEvent() {
    button_tap_to_continue->clickCallBack = [this] { OnClickContinue(); };
    button_ad_x3->clickCallBack = [this] { OnClickAD(); };
}

void ViewBossLevelWin::DrawView() {
    Il8nManager* il8n = Il8nManager::Instance();
    if (tmp_race_reward_title) tmp_race_reward_title->text = il8n->GetIl8nString("比赛奖励：");
    tmp_tab_to_continue->text = il8n->GetIl8nString("点击继续");
    tmp_season_version->text = il8n->GetIl8nString("赛季") + " 1";
    button_tap_to_continue->SetInteractable(true);
    isGoldStarted = false;
    CheckAddPass();
    // Drawing again would otherwise leave the earlier endless fade running on the same text; white
    // restores the full alpha the new one starts from.
    tween_breath.Kill();
    tmp_tab_to_continue->color = engine::Color::white();
    tween_breath = engine::DOFade(*tmp_tab_to_continue, 0, 0.5f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    BossManager* boss = BossManager::Instance();
    const BossRewardInfo* reward = boss->GetRewardInfo(boss->bossIndex());
    goldReward = reward ? reward->RewardCount : 0;
    tmp_gold_reward->text = std::to_string(goldReward);
    ItemManager* items = ItemManager::Instance();
    // Read before AddGold, so the label keeps the old balance: with 100 gold and a prize of 20 it
    // shows 100 while 120 is already owned, and OnAddGold counts up the difference.
    goldShown = items->Gold;
    items->AddGold(goldReward, true, "关卡");
    text_gold_top->text = std::to_string(goldShown);
    tmp_exp_reward->text = std::to_string(PassExp);
    if (uvImage) uvImage->SetSpeed(0.05f, 0.05f);
    PlayLightAnim();
    PlayTitleAnim();
}

void ViewBossLevelWin::CheckAddPass() {
    PassManager* pass = PassManager::Instance();
    const auto& unlock = SO_ModuleUnlockByLevel::Instance()->UnlockDic();
    auto passUnlock = unlock.find(ModuleUnlockByLevelEnum::Pass);
    const bool closePay = ViewScreens::IsClosePay();
    // If one condition fails, both pass widgets are hidden and no experience is granted. The end()
    // test must come before passUnlock is dereferenced.
    const bool active = pass->currentConfig() && passUnlock != unlock.end() &&
                        GameManager::Instance()->levelCount() >= passUnlock->second && !closePay;
    if (!active) {
        widget_xp->SetActive(false);
        widget_season->SetActive(false);
        return;
    }
    // The bar is drawn and the old level and experience are kept before AddExp changes them, since
    // OnAddPassProcess animates from those values.
    DrawPass();
    if (pass->currentPassSave) {
        beforePassLevel = pass->currentPassSave->UnlockLevel;
        beforePassExp = pass->currentPassSave->currentEXP;
    }
    pass->AddExp(PassExp, "关卡");
    widget_xp->SetActive(true);
    widget_season->SetActive(true);
}

void ViewBossLevelWin::DrawPass() {
    PassManager* pass = PassManager::Instance();
    const PassConfig* config = pass->currentConfig();
    if (!config || !pass->currentPassSave) return;
    const int level = pass->currentPassSave->UnlockLevel;
    // UnlockLevel is used as an index into passLevelList, so a value equal to its size has no row
    // left: with 30 rows, 29 still shows numbers and 30 shows Max with a full bar.
    if (level >= static_cast<int>(config->passLevelList.size())) {
        tmp_season_process->text = "Max";
        if (ktShapeSlider_pass) ktShapeSlider_pass->SetValue(1);
        return;
    }
    const int exp = pass->currentPassSave->currentEXP;
    const int request = config->passLevelList[static_cast<std::size_t>(level)].ExpRequest;
    tmp_season_process->text = fmt::format("{0}/{1}", exp, request);
    // The cast keeps the fraction, so 30 of 120 gives 0.25; a request of 0 gives a full bar
    // instead of a division by zero.
    if (ktShapeSlider_pass) ktShapeSlider_pass->SetValue(request > 0 ? static_cast<float>(exp) / request : 1.0f);
}

void ViewBossLevelWin::PlayLightAnim() {
    if (!image_light) return;
    engine::Transform& light = *image_light->transform();
    engine::Sequence sequence = engine::Tweens::Sequence();
    // Append starts a step and Join runs beside it, so size and alpha fall together for 0.5 s and
    // rise for 0.5 s. The yoyo loop has no end of its own; the link ties it to the light's object.
    sequence.Append(engine::DOScale(light, 0.6f, 0.5f).SetEase(engine::Ease::InOutSine))
        .Join(engine::DOFade(*image_light, 0.4f, 0.5f))
        .Append(engine::DOScale(light, 1.1f, 0.5f).SetEase(engine::Ease::InOutSine))
        .Join(engine::DOFade(*image_light, 1, 0.5f))
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(*image_light->gameObject());
    tweenList.push_back(sequence);
}

void ViewBossLevelWin::PlayTitleAnim() {
    ViewScreens::PlayTitleAnim(rect_title.get(), rect_ori_title.get(), rect_target_title.get());
}

void ViewBossLevelWin::OnShow() {
    AbsViewBase::OnShow();
    // The widget's active state carries the result of CheckAddPass, so the bar does not run when
    // no experience was granted.
    if (widget_xp->activeSelf()) StartCoroutine(OnAddPassProcess());
    uiManager->WatchInters();
}

engine::Task<> ViewBossLevelWin::OnAddPassProcess() {
    co_await engine::WaitForSeconds(0.3f);
    SoundManager::Instance()->PlaySoundEffect("slider_grow");
    FlyIcons{.source = image_pass_exp_fly.get(),
             .parent = transform(),
             .target = image_season_icon->transform()->position(),
             .bend = image_season_icon->transform()->position(),
             .bendFromScatter = true,
             .scatter = 60,
             .fadeIn = false,
             .fadeOut = false,
             .name = "image_exp_fly-{0}"}
        .Launch(random, tweenList);
    // The first icon lands 0.6 s after the launch, just as the bar begins to grow.
    co_await engine::WaitForSeconds(0.6f);
    const PassConfig* config = PassManager::Instance()->currentConfig();
    const int levels = config ? static_cast<int>(config->passLevelList.size()) : 0;
    // With 30 levels a start at 28 still plays the bar, while a start at 29 leaves it as DrawPass
    // drew it.
    if (beforePassLevel < levels - 1 && ktShapeSlider_pass) {
        CustomYieldForPassSlider bar(*ktShapeSlider_pass, PassExp, beforePassLevel, beforePassExp, nullptr,
                                     tmp_season_process.get(), 26, "#FFFFFF");
        co_await bar.Wait();
    }
}

void ViewBossLevelWin::OnClickContinue() {
    // A finished advert also comes here without a click, so the flag is needed besides the
    // disabled button to stop a second count.
    if (isGoldStarted) return;
    isGoldStarted = true;
    button_tap_to_continue->SetInteractable(false);
    // Once the count has begun an advert could no longer change it.
    button_ad_x3->SetInteractable(false);
    StartCoroutine(OnAddGold());
}

engine::Task<> ViewBossLevelWin::OnAddGold() {
    co_await engine::WaitForSeconds(0.2f);
    // Read from the account rather than worked out from the prize, so an advert's gold is
    // included: 100 before and a prize of 20 end at 120, or at 160 with the advert.
    const int after = ItemManager::Instance()->Gold;
    co_await GoldCount.Play(image_gold_icon_fly.get(), transform(), image_gold->transform()->position(), tweenList,
                            tween_gold, text_gold_top, goldShown, after);
    goldShown = after;
    // Play ends as the count begins, so this second runs alongside the count before the ladder
    // replaces the screen.
    co_await engine::WaitForSeconds(1);
    ViewOpenCommand::Create(ViewCode::BossList, {}).SetCloseLast(true).Execute();
}

void ViewBossLevelWin::OnClickAD() {
    if (isWatchADSuccess || isGoldStarted) return;
    // The advert may end after this screen has gone, so the callbacks hold a reference and test
    // it. The flags are tested again there because the player may have continued in the meantime.
    engine::Ref<ViewBossLevelWin> self(this);
    MyAdsManager::Instance()->WatchAD(
        "",
        [self] {
            if (!self || self->isWatchADSuccess || self->isGoldStarted) return;
            self->isWatchADSuccess = true;
            // The advert triples the prize: the base was paid when the screen was drawn.
            ItemManager::Instance()->AddGold(2 * self->goldReward, true, "关卡");
            ViewBossLevelWin* view = self.get();
            auto showTriple = [self] {
                if (self) self->tmp_gold_reward->text = std::to_string(3 * self->goldReward);
            };
            // Two yoyo loops swell the text and bring it back. The step callback first runs at the
            // peak, 0.5 s in, where a prize of 20 turns into 60; the count starts once the text is
            // back to size.
            view->tweenList.push_back(engine::DOScale(*view->tmp_gold_reward->transform(), 1.6f, 0.5f)
                                          .SetLoops(2, engine::LoopType::Yoyo)
                                          .OnStepComplete(showTriple)
                                          .OnComplete([self] {
                                              if (self) self->OnClickContinue();
                                          }));
        },
        {}, {});
}

void ViewBossLevelWin::CleanUp() {
    tween_gold.Kill();
    tween_breath.Kill();
    // The light's loop would not finish by itself, and landing coins still add to this list, so
    // the tweens are killed before it is emptied.
    for (engine::TweenHandle& tween : tweenList) tween.Kill();
    tweenList.clear();
}
