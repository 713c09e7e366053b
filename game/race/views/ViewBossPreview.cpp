/*
 * Shows the current boss with its picture, name and rewards, and loads the boss level when the
 * player continues. InitViewElement finds the elements that DrawView fills from the boss, module
 * unlock and normal level tables. The picture arrives through a callback, while the texts are set
 * at once. The two shake methods only move rects and touch none of the data shown.
 */
#include "game/race/views/ViewBossPreview.h"

#include <string>

#include "engine/anim/animator/Animation.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/race/levels/SO_NormalLevel.h"
#include "game/race/views/ViewScreens.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/ui/UVImage.h"
#include "game/ui/widgets/KTUIButton.h"

void ViewBossPreview::InitViewElement() {
    image_boss_icon = GetElement<engine::Image>("image_boss_icon");
    image_boss_icon_shadow = GetElement<engine::Image>("image_boss_icon_shadow");
    // Nested elements are found by their slash-separated path below the view, so renaming or
    // moving an object in the template breaks its lookup here.
    tmp_boss_name = GetElement<engine::RichText>("image_gold_exp_background/tmp_boss_name");
    tmp_gold_reward = GetElement<engine::RichText>("image_gold_exp_background/widget_gold/tmp_gold_reward");
    tmp_exp_reward = GetElement<engine::RichText>("image_gold_exp_background/widget_xp/tmp_exp_reward");
    widget_gold = GetElement<engine::Transform>("image_gold_exp_background/widget_gold")->gameObject();
    widget_xp = GetElement<engine::Transform>("image_gold_exp_background/widget_xp")->gameObject();
    button_tap_to_continue = GetElement<KTUIButton>("button_tap_to_continue");
    if (tmp_background_title) SetIl8nText(*tmp_background_title, "挑战");
    if (tmp_tab_to_continue) SetIl8nText(*tmp_tab_to_continue, "点击关闭");
    if (tmp_race_reward_title) SetIl8nText(*tmp_race_reward_title, "比赛奖励：");
}

void ViewBossPreview::RegisterEvent() { button_tap_to_continue->clickCallBack = [this] { OnClickNext(); }; }

void ViewBossPreview::DrawView() {
    BossManager* boss = BossManager::Instance();
    // Without a config the picture and the name keep what the template holds; the rewards below
    // are still filled in.
    if (const BossConfig* config = boss->GetBossConfig()) {
        // The picture is set when it arrives; the rest of the screen does not wait for it.
        engine::Ref<engine::Image> icon = image_boss_icon, shadow = image_boss_icon_shadow;
        // The callback captures the two image references and not the view, and checks each before
        // use, since the picture can arrive at any later time. A null sprite leaves both images as
        // they were.
        MyAAManager::Instance()->RequestAA<engine::Sprite>(config->ImagePath, [icon, shadow](engine::Sprite* sprite) {
            if (!sprite) return;
            if (icon) icon->sprite = sprite;
            if (shadow) shadow->sprite = sprite;
        });
        tmp_boss_name->text = Il8nManager::Instance()->GetIl8nString(config->BossName);
    }
    const bool closePay = ViewScreens::IsClosePay();
    const auto& unlock = SO_ModuleUnlockByLevel::Instance()->UnlockDic();
    auto pass = unlock.find(ModuleUnlockByLevelEnum::Pass);
    // If the pass opens at level 5, the widget shows from levelCount 5 on. A table without a pass
    // row hides it, and so does closed payment.
    widget_xp->SetActive(pass != unlock.end() && GameManager::Instance()->levelCount() >= pass->second && !closePay);
    if (const BossRewardInfo* reward = boss->GetRewardInfo(boss->bossIndex()))
        tmp_gold_reward->text = std::to_string(reward->RewardCount);
    tmp_exp_reward->gameObject()->SetActive(!closePay);
    const auto& rows = SO_NormalLevel::Instance()->RewardInfoList;
    // The experience comes from the first row of the normal level table, whichever boss is shown;
    // an empty table leaves the text untouched.
    if (!closePay && !rows.empty()) tmp_exp_reward->text = std::to_string(rows.front().PassExp);
    if (animation) animation->Play();
    if (uvImage) uvImage->SetSpeed(0.05f, 0.05f);
    PlayTitleAnim();
    MyUploadManager::Instance()->DoEventTlm(UploadEventTlmEnum::UE, "view_show", "boss预览界面");
}

void ViewBossPreview::PlayTitleAnim() {
    ViewScreens::PlayTitleAnim(rect_title.get(), rect_ori_title.get(), rect_target_title.get());
}

void ViewBossPreview::CallBackgroundShakeByAnimationClip() {
    // With the defaults each rect shakes for 0.3 seconds with strength -40 along x and none along
    // y; empty entries are skipped.
    for (const auto& rect : rectTransformArray)
        if (rect) engine::DOShakePosition(*rect, time, engine::Vector3{strength.x, strength.y, 0}, vibrato, randomness, true);
}

void ViewBossPreview::CallRotationShake() {
    if (rectTransform_image_two) engine::DOShakeRotation(*rectTransform_image_two, 0.5f, engine::Vector3{0, 0, 30}, 20, 90, true);
}

void ViewBossPreview::OnClickNext() { ViewScreens::LoadNextLevel(true); }
