#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Animation;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class RichText;
}  // namespace engine
class BossConfig;

// One rung of the boss ladder: a boss already beaten, the current one with its prize, or one still locked.
class BossListCell : public engine::Component {
public:
    void Init(const BossConfig* config, int index);
    // With the animation the rung plays its fade from the current look; without it shows beaten at once.
    void BecomeDefeat(bool isAnim);
    void BecomeCurrent();
    void DoLoopArrow();

    const BossConfig* bossConfig = nullptr;
    int selfIndex = 0;
    bool isGetElement = false;

    // Found by path.
    engine::Ref<engine::RectTransform> widget_common;
    engine::Ref<engine::GameObject> widget_current_back;
    engine::Ref<engine::GameObject> widget_current_front;
    engine::Ref<engine::CanvasGroup> canvasGroup_blue;
    engine::Ref<engine::GameObject> image_lock;
    engine::Ref<engine::GameObject> image_tick_ring;
    engine::Ref<engine::GameObject> obj_newItem;
    engine::Ref<engine::RichText> tmp_boss_name;
    engine::Ref<engine::RichText> tmp_gold_reward;

    // Set in the rung template.
    engine::Ref<engine::Image> image_boss_icon;
    engine::Ref<engine::RichText> tmp_reward;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::Image> image_common_background_blue;
    engine::Ref<engine::Image> image_name_title_blue;
    engine::Color color_normal_name{1, 1, 1, 1};
    engine::Color color_current_name{1, 0.72f, 0.11f, 1};
    engine::Color Color_title_background_grey{0.45f, 0.47f, 0.52f, 1};

private:
    void GetCellElement();
    void Draw();
    void OnNull();
    void DrawDefeat();
    void DrawCurrent();
    void DrawNormal();
    void DrawPrize();
    void GetBossHead();
    void SetBlueBackgrounds(engine::Color color);
    template <class T>
    T* Element(const char* path) const;
};
