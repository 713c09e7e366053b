/*
 * Draws a ladder cell in one of three looks, chosen by comparing its index with the boss round.
 * Init stores the config and index, looks the elements up once and draws; each look then sets
 * position, visibility and colours, and the head sprite arrives through a callback. A null config
 * hides the three widgets instead. The public animation methods rely on references and a config,
 * so Init has to come first.
 */
#include "game/race/views/BossListCell.h"

#include <string>
#include <type_traits>

#include "engine/anim/animator/Animation.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/race/BossManager.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/ui/AbsViewBase.h"

template <class T>
T* BossListCell::Element(const char* path) const {
    engine::Transform* found = AbsViewBase::FindPath(*transform(), path, true);
    // A GameObject is not a component, so it is taken straight from the found transform; any other
    // T goes through GetComponent, and a missing one is reported with its path.
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return found->gameObject();
    } else {
        T* component = found->gameObject()->template GetComponent<T>();
        if (!component) AbsViewBase::ThrowMissingComponent(typeid(T), path);
        return component;
    }
}

void BossListCell::GetCellElement() {
    // Init can run again on a reused cell: the lookups are done once and the references kept.
    if (isGetElement) return;
    isGetElement = true;
    widget_common = Element<engine::RectTransform>("widget_common");
    widget_current_back = Element<engine::GameObject>("widget_current_back");
    widget_current_front = Element<engine::GameObject>("widget_current_front");
    canvasGroup_blue = Element<engine::CanvasGroup>("widget_common/canvasGroup_blue");
    image_lock = Element<engine::GameObject>("widget_common/canvasGroup_other/image_lock");
    image_tick_ring = Element<engine::GameObject>("widget_common/image_tick_ring");
    obj_newItem = Element<engine::GameObject>("widget_common/canvasGroup_other/image_new");
    tmp_boss_name = Element<engine::RichText>("widget_common/canvasGroup_other/tmp_boss_name");
    tmp_gold_reward = Element<engine::RichText>("widget_current_front/tmp_gold_reward");
    // The caption does not depend on the boss, so it is set with the lookups rather than at each
    // draw.
    if (tmp_reward) tmp_reward->text = Il8nManager::Instance()->GetIl8nString("比赛奖励：");
}

void BossListCell::Init(const BossConfig* config, int index) {
    bossConfig = config;
    selfIndex = index;
    GetCellElement();
    Draw();
}

void BossListCell::Draw() {
    if (!bossConfig) {
        OnNull();
        return;
    }
    const int round = BossManager::Instance()->bossRound;
    // With bossRound 3, indexes 0 to 2 draw as beaten, 3 as current and 4 upward as locked.
    if (selfIndex < round) DrawDefeat();
    else if (selfIndex == round) DrawCurrent();
    else DrawNormal();
    tmp_boss_name->text = Il8nManager::Instance()->GetIl8nString(bossConfig->BossName);
}

void BossListCell::OnNull() {
    widget_common->gameObject()->SetActive(false);
    widget_current_back->SetActive(false);
    widget_current_front->SetActive(false);
}

void BossListCell::SetBlueBackgrounds(engine::Color color) {
    if (image_common_background_blue) image_common_background_blue->color = color;
    if (image_name_title_blue) image_name_title_blue->color = color;
}

void BossListCell::DrawDefeat() {
    widget_common->gameObject()->SetActive(true);
    // Beaten cells sit 261 to the side; the other two looks set x back to 0, since a reused cell
    // may have been beaten before.
    widget_common->SetAnchoredPosition({261, 0});
    widget_current_back->SetActive(false);
    widget_current_front->SetActive(false);
    obj_newItem->SetActive(false);
    image_tick_ring->SetActive(true);
    canvasGroup_blue->alpha = 1;
    SetBlueBackgrounds(Color_title_background_grey);
    GetBossHead();
}

void BossListCell::DrawCurrent() {
    widget_common->gameObject()->SetActive(true);
    widget_common->SetAnchoredPosition({0, 0});
    widget_current_back->SetActive(true);
    widget_current_front->SetActive(true);
    obj_newItem->SetActive(true);
    image_lock->SetActive(false);
    image_tick_ring->SetActive(false);
    canvasGroup_blue->alpha = 1;
    tmp_boss_name->color = color_current_name;
    DrawPrize();
    GetBossHead();
}

void BossListCell::DrawNormal() {
    widget_common->gameObject()->SetActive(true);
    widget_common->SetAnchoredPosition({0, 0});
    widget_current_back->SetActive(false);
    widget_current_front->SetActive(false);
    obj_newItem->SetActive(false);
    image_lock->SetActive(true);
    image_tick_ring->SetActive(false);
    canvasGroup_blue->alpha = 1;
    // White undoes the grey tint that DrawDefeat may have left on these images.
    SetBlueBackgrounds(engine::Color::white());
    tmp_boss_name->color = color_normal_name;
    DrawPrize();
    GetBossHead();
}

// A rung's prize is the row of its own round.
void BossListCell::DrawPrize() {
    // An index without a reward row leaves the label's text as it was.
    if (const BossRewardInfo* reward = BossManager::Instance()->GetRewardInfo(selfIndex))
        tmp_gold_reward->text = std::to_string(reward->RewardCount);
}

void BossListCell::GetBossHead() {
    // The callback captures a reference to the icon instead of this, so it does not touch the cell
    // if the sprite arrives late; an empty icon or a null sprite is skipped.
    engine::Ref<engine::Image> icon = image_boss_icon;
    MyAAManager::Instance()->RequestAA<engine::Sprite>(bossConfig->ImagePath, [icon](engine::Sprite* sprite) {
        if (icon && sprite) icon->sprite = sprite;
    });
}

void BossListCell::BecomeDefeat(bool isAnim) {
    if (!bossConfig) {
        OnNull();
        return;
    }
    if (isAnim) {
        // The current look is drawn first because Draw may already have shown this cell as beaten,
        // if bossRound has moved past it.
        DrawCurrent();
        if (animation) animation->Play("boss_cell_fade");
        return;
    }
    DrawDefeat();
    // Replaces the x of 261 that DrawDefeat has just set with 270 and keeps y.
    widget_common->SetAnchoredPosition({270, widget_common->anchoredPosition().y});
}

void BossListCell::BecomeCurrent() {
    if (animation) animation->Play("boss_light_2");
}

void BossListCell::DoLoopArrow() {
    if (animation) animation->Play("arrow_loop");
}
