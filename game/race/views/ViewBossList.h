#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/ui/AbsViewBase.h"

namespace engine {
class RectTransform;
class RichText;
}  // namespace engine
class BossListCell;
class KTUIButton;
class UVImage;

// The boss ladder after a boss win or a skipped boss: five rungs around the current boss; the passed one goes,
// the next one lights up, the boss cycle moves on, and the player continues to the garage.
class ViewBossList : public AbsViewBase {
public:
    engine::Ref<KTUIButton> button_tap_to_continue;
    engine::Ref<engine::RichText> tmp_tab_to_continue;
    engine::Ref<BossListCell> cell_boss;
    engine::Ref<engine::RectTransform> viewPort;
    std::vector<engine::Ref<BossListCell>> cellList;
    engine::Ref<UVImage> uvImage;
    engine::Ref<engine::RectTransform> rect_title, rect_ori_title, rect_target_title;

    void PlayTitleAnim();
    engine::Task<> DoMove();
    void NextView();

protected:
    void InitViewElement() override;
    void RegisterEvent() override;
    void DrawView() override;
    void CleanUp() override;
    void OnShow() override;
};
