#pragma once

#include <array>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "game/progression/RewardViewData.h"
#include "game/race/GameManager.h"
#include "game/race/views/GoldCountUp.h"
#include "game/ui/AbsViewBase.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class RichText;
class Sprite;
class Text;
class Transform;
}  // namespace engine
class KTEventArgs;
class KTShapeSlider;
class MonoUIAnimAlphaChange_Image;
class MonoUIGetInAndOut2;

// The result screen after a normal level: the rank and its cup, then a chain of settlement steps (the gold,
// the boss cup, the pass, the paint bar, the treasure bar), each while its module is open for the level
// played, and then the next step of the game.
class ViewResultWin : public AbsViewBase {
public:
    enum StateTypeEnum { None = 0, Boss = 1, Pass = 2 };

    ViewResultWinData winData;
    std::vector<std::function<engine::Task<>()>> settleActionList;
    int settleIndex = 0;
    // [0] the boss round this win opened or -1, [1] pass level-ups or -1, [2] paint reward (index, 99) or -1,
    // [3] treasure reward index or -1.
    std::array<int, 4> settleTriggerArray{-1, -1, -1, -1};
    int state = None;
    bool isMidJumpOut = false;
    int beforeAddPassExp = 0;
    int beforeAddPassLevel = 0;
    PaintRewardData viewPaintRewardData;
    ViewTreasureData viewTreasureRewardData;
    std::mt19937 random;
    std::vector<engine::TweenHandle> tweenList;
    engine::TweenHandle tween_gold;
    engine::TweenHandle scaleTweener;

    // Template references.
    engine::Color normalColor{0.35f, 0.38f, 0.45f, 1};
    engine::Color targetColor{1, 0.84f, 0.29f, 1};
    std::vector<engine::Ref<engine::Sprite>> cupSpriteArray;
    std::vector<engine::Ref<engine::Sprite>> rankSpriteArray;
    std::vector<engine::Ref<engine::Image>> bossImageArray;
    std::vector<engine::Ref<engine::Sprite>> sprite_percent_background;
    engine::Ref<engine::ParticleSystem> particle_gold_one_time;
    engine::Ref<engine::Image> image_cup_background_light;
    engine::Ref<engine::Image> image_cup_title;
    engine::Ref<engine::Image> image_percent_background;
    engine::Ref<engine::RichText> tmp_rank;
    engine::Ref<engine::GameObject> widget_level_1_special;
    engine::Ref<engine::Image> image_boss_icon;
    engine::Ref<KTShapeSlider> ktShapeSlider_pass;
    engine::Ref<engine::RichText> tmp_boss_tips;
    engine::Ref<engine::RichText> tmp_boss_title;
    engine::Ref<engine::RichText> tmp_next_level_unlock_content;
    engine::Ref<engine::RichText> tmp_next_level_unlock_title;
    engine::Ref<engine::RichText> tmp_paint_percent_title;
    float targetScale = 1.2f;
    float duration = 0.5f;

    // Elements found by path.
    engine::Ref<MonoUIAnimAlphaChange_Image> anim_Background;
    engine::Ref<MonoUIGetInAndOut2> anim_gold_background;
    engine::Ref<MonoUIGetInAndOut2> anim_boss_process_background;
    engine::Ref<MonoUIGetInAndOut2> anim_pass_background;
    engine::Ref<MonoUIGetInAndOut2> anim_paint_background;
    engine::Ref<MonoUIGetInAndOut2> anim_three_treasure_background;
    engine::Ref<engine::Image> image_cup;
    engine::Ref<engine::Image> image_gold;
    engine::Ref<engine::Image> image_paint_fill;
    engine::Ref<engine::Image> image_paint_gray;
    engine::Ref<engine::Image> image_three_treasure_fill;
    engine::Ref<engine::Transform> pos_fly_season;
    engine::Ref<engine::Text> text_gold_top;
    engine::Ref<engine::RichText> tmp_paint_percent;
    engine::Ref<engine::Text> text_treasure_percent;
    engine::Ref<engine::Text> text_season_process;
    engine::Ref<engine::Image> image_exp_fly;
    engine::Ref<engine::Image> image_pass_exp_icon;
    engine::Ref<engine::Image> image_gold_fly;
    engine::Ref<engine::RichText> tmp_exp_reward;
    engine::Ref<engine::RichText> tmp_gold_reward;
    engine::Ref<engine::GameObject> widget_xp;
    engine::Ref<engine::RichText> tmp_season;
    engine::Ref<engine::GameObject> widget_boss_process_background;

    // Advances to the next settlement step; after the last one the game moves on.
    void CallNext();
    void PlayGoldParticle();
    void LoadRewardSprite(std::function<void(engine::Sprite*)> callback);
    engine::Task<> NextView();

    static constexpr GoldCountUp GoldCount{{0.1f, 0.2f, 0.4f, 0.6f}};

protected:
    void InitViewData() override;
    void InitViewElement() override;
    void RegisterEvent() override;
    void DrawView() override;
    void CleanUp() override;
    void OnShow() override;

private:
    void DrawPass();
    void ReadPaintSprite();
    void CheckAddBoss();
    void CheckAddPass();
    void CheckAddPaint();
    void CheckAddThreeTreasure();
    void AnimationCupLight();
    bool IsUnlocked(int module) const;
    void StartStep(int index);

    engine::Task<> OnAddGold();
    engine::Task<> OnAddBossProcess();
    engine::Task<> OnAddPassProcess();
    engine::Task<> OnAddPaintProcess();
    engine::Task<> OnAddThreeTreasureProcess();

    // The backdrop follows every screen that shows again or hides.
    void BackAnimAlphaIn(const std::any& sender, const KTEventArgs& args);
    void BackAnimAlphaOut(const std::any& sender, const KTEventArgs& args);
};
