/*
 * Declares the boss preview screen: references to its elements, the settings of its background
 * shake, and the methods that fill it, shake it and leave it.
 */
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/ui/AbsViewBase.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class RectTransform;
class RichText;
}  // namespace engine
class KTUIButton;
class UVImage;

// The boss just unlocked: its picture, name and prize; continuing loads the boss level.
class ViewBossPreview : public AbsViewBase {
public:
    engine::Ref<engine::Image> image_boss_icon, image_boss_icon_shadow;
    engine::Ref<engine::RichText> tmp_boss_name, tmp_gold_reward, tmp_exp_reward;
    engine::Ref<engine::GameObject> widget_gold, widget_xp;
    engine::Ref<KTUIButton> button_tap_to_continue;
    engine::Ref<engine::RichText> tmp_background_title, tmp_tab_to_continue, tmp_race_reward_title;
    engine::Ref<engine::Animation> animation;
    // The rects moved by CallBackgroundShakeByAnimationClip, all with the same settings; an entry
    // may be empty.
    std::vector<engine::Ref<engine::RectTransform>> rectTransformArray;
    engine::Ref<engine::RectTransform> rectTransform_image_two;
    // This and the next three fields set the background shake only. Of strength, x and y are used
    // and z is passed as 0.
    float time = 0.3f;
    engine::Vector2 strength{-40, 0};
    int vibrato = 20;
    float randomness = 0;
    engine::Ref<UVImage> uvImage;
    engine::Ref<engine::RectTransform> rect_title, rect_ori_title, rect_target_title;

    void PlayTitleAnim();
    void OnClickNext();
    // Called by the screen's clip.
    void CallBackgroundShakeByAnimationClip();
    // Uses its own fixed values, turns around z only, and does nothing when
    // rectTransform_image_two is empty.
    void CallRotationShake();

protected:
    void InitViewElement() override;
    void RegisterEvent() override;
    void DrawView() override;
    void CleanUp() override {}
};
