#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/ui/AbsViewBase.h"

namespace engine {
class HorizontalLayoutGroup;
class Image;
class RichText;
class TextGraphic;
}  // namespace engine
class KTEventArgs;
class KTUIButton;
class MonoUIAnimCanvasGroupFade;
class MonoUIGetInAndOut;

// The home screen over the level that waits for the first hold: level number, gold, NOS and shield counters,
// the module buttons unlocked by level, the season progress and the pulsing hold-to-ride tip. Its first
// draw also hands on the purchases that completed during start-up.
class ViewMain : public AbsViewBase {
public:
    // Template references.
    engine::Ref<engine::GameObject> widget_bot;
    engine::Ref<engine::GameObject> widget_right_top;
    engine::Ref<engine::Image> image_garage_icon;
    engine::Ref<engine::Image> image_garage_lock;
    engine::Ref<engine::Image> image_shop_icon;
    engine::Ref<engine::Image> image_shop_lock;
    engine::Ref<engine::GameObject> image_tip_background;
    engine::Ref<engine::RichText> text_hold_to_ride;
    engine::Ref<engine::Image> image_light;
    std::vector<engine::Ref<engine::Image>> arrowLeftArray;
    std::vector<engine::Ref<engine::Image>> arrowRightArray;
    std::vector<float> alphaArray;
    // 0 shop, 1 pass, 2 season, 3 garage, 4 task.
    std::vector<engine::Ref<engine::GameObject>> redDotArray;

    // Found by path.
    engine::Ref<KTUIButton> button_garage, button_pass, button_shop, button_task;
    engine::Ref<KTUIButton> button_setting, button_ad, button_boosters_sale, button_daily_discounts;
    engine::Ref<KTUIButton> button_add_gold, button_season;
    engine::Ref<engine::Image> image_task_icon, image_task_lock, image_pass_icon, image_pass_lock;
    engine::Ref<engine::TextGraphic> text_gold_top, text_nos_top, text_shield_top, text_booster_time;
    engine::Ref<engine::RichText> tmp_season_process;
    engine::Ref<engine::TextGraphic> text_level_name;
    engine::Ref<MonoUIGetInAndOut> TipAnim;
    engine::Ref<MonoUIAnimCanvasGroupFade> TipAlphaAnim;
    engine::Ref<engine::RichText> tmp_season_version, tmp_boosters_title, tmp_boosters_offer_title;
    engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroup;

    int UnlockGarageLevel = 0;
    int UnlockShopLevel = 0;
    int UnlockPassLevel = 0;
    int UnlockDailyTaskLevel = 0;
    std::string unlockFloatTextIl8n;
    bool isHide = false;
    std::vector<engine::TweenHandle> tweenList;
    engine::Sequence sequence2;

    // Shows or hides the tip's background (the rate-us pop-up hides it).
    void SetImageTipBackground(bool isShow);

    // The unlock level of `module`; a module the table lacks is a content error.
    static int UnlockLevel(ModuleUnlockByLevelEnum module);

protected:
    void InitViewElement() override;
    void RegisterEvent() override;
    void DrawView() override;
    void CleanUp() override;
    // The interstitial chance, the sale pop-up queue, the show event and the offers the home screen moves on.
    void OnShow() override;
    void OnHide() override;

private:
    void OnGoldChange(const std::any& sender, const KTEventArgs& args);
    void OnNosChange(const std::any& sender, const KTEventArgs& args);
    void OnShieldChange(const std::any& sender, const KTEventArgs& args);
    void OnIl8nChange(const std::any& sender, const KTEventArgs& args);
    void OnPassChange(const std::any& sender, const KTEventArgs& args);
    void OnShowAndAnimBefore(const std::any& sender, const KTEventArgs& args);
    void OnHideAndAnimBefore(const std::any& sender, const KTEventArgs& args);
    void ChangeEvents(bool add);

    void OnClickGarage();
    void OnClickPass();
    void OnClickShop();
    void OnClickTask();
    void OnClickSetting();
    void OnClickNoLogic();
    void JumpToPass();
    // Queues the NOS or shield sale that is due and lets the sale queue pop what waits.
    void CheckPopUp();

    void InitAnim();
    void InitRedDot();
    void DrawLevelName();
    void DrawCounters();
    void TipGetIn();
    void TipGetOut();
    // The toast of a locked module.
    void ShowUnlockToast(int level) const;
    static void SetLocked(engine::Image* icon, engine::Image* lock, bool locked, bool tint);
    static void OpenModule(const ViewCode& code);
    static void ButtonAnalytics(const char* label);
};
