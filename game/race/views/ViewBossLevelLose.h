#pragma once

#include "engine/core/Ref.h"
#include "game/ui/AbsViewBase.h"

namespace engine {
class RectTransform;
class RichText;
class Text;
}  // namespace engine
class KTUIButton;
class UVImage;

// After a boss race lost: retry the same boss level, or skip to the boss ladder without the prize.
class ViewBossLevelLose : public AbsViewBase {
public:
    engine::Ref<KTUIButton> button_retry, button_skip;
    engine::Ref<engine::Text> text_gold_top;
    engine::Ref<engine::RichText> tmp_skip, tmp_retry;
    engine::Ref<UVImage> uvImage;
    engine::Ref<engine::RectTransform> rect_title, rect_ori_title, rect_target_title;
    engine::Ref<engine::RectTransform> rectTransform_image_glow_light_blue, rectTransform_image_glow_light_yellow;

    void PlayTitleAnim();
    void OnClickSkip();
    void OnClickRetry();

protected:
    void InitViewElement() override;
    void RegisterEvent() override;
    void DrawView() override;
    void CleanUp() override {}
    void OnShow() override;
};
