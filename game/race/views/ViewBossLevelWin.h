#pragma once

#include <random>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"
#include "game/race/views/GoldCountUp.h"
#include "game/ui/AbsViewBase.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class RichText;
class Text;
}  // namespace engine
class KTShapeSlider;
class KTUIButton;
class UVImage;

// After a boss race won: the boss prize in gold (tripled after a rewarded advert) and, while the season pass
// runs, 100 pass experience; then the boss ladder. Both are paid when the screen is drawn, so leaving on this
// screen loses nothing; the advert's extra is paid when it has been watched. The screen only counts them up.
class ViewBossLevelWin : public AbsViewBase {
public:
    static constexpr int PassExp = 100;

    engine::Ref<KTUIButton> button_ad_x3, button_tap_to_continue;
    engine::Ref<engine::RichText> tmp_tab_to_continue, tmp_gold_reward, tmp_exp_reward;
    engine::Ref<engine::GameObject> widget_gold, widget_xp, widget_season;
    engine::Ref<engine::Image> image_gold_icon_fly, image_pass_exp_fly, image_gold, image_season_icon;
    engine::Ref<engine::Text> text_gold_top;
    engine::Ref<engine::RichText> tmp_season_version, tmp_season_process;
    engine::Ref<engine::Image> image_season_fill_background, image_season_fill;
    engine::Ref<KTShapeSlider> ktShapeSlider_pass;
    engine::Ref<engine::RichText> tmp_race_reward_title;
    engine::Ref<UVImage> uvImage;
    engine::Ref<engine::Image> image_light;
    engine::Ref<engine::RectTransform> rect_title, rect_ori_title, rect_target_title;

    int goldReward = 0;
    bool isWatchADSuccess = false;
    bool isGoldStarted = false;
    int goldShown = 0;  // the balance the counter starts from: before the prize
    int beforePassLevel = 0, beforePassExp = 0;
    std::vector<engine::TweenHandle> tweenList;
    engine::TweenHandle tween_breath, tween_gold;
    std::mt19937 random;

    void OnClickContinue();
    void OnClickAD();
    static constexpr GoldCountUp GoldCount{{0.1f, 0.3f, 0.5f, 0.8f}};

protected:
    void InitViewData() override;
    void InitViewElement() override;
    void RegisterEvent() override;
    void DrawView() override;
    void CleanUp() override;
    void OnShow() override;

private:
    void CheckAddPass();
    void DrawPass();
    void PlayLightAnim();
    void PlayTitleAnim();
    engine::Task<> OnAddPassProcess();
    engine::Task<> OnAddGold();
};
