// The result screen's drawing: everything is granted and saved here, before any animation; the steps only
// show it.
#include "game/race/views/ViewResultWin.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/particles/ParticleSystem.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/progression/PassManager.h"
#include "game/progression/TreasureManager.h"
#include "game/race/BossManager.h"
#include "game/race/views/ViewScreens.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/shop/ItemManager.h"
#include "game/ui/anim/MonoUIAnimAlphaChange_Image.h"
#include "game/ui/anim/MonoUIGetInAndOut2.h"
#include "game/ui/widgets/KTShapeSlider.h"

namespace {

constexpr const char* G = "image_gold_background";
constexpr const char* E = "image_gold_background/image_gold_exp_background";

std::string Path(const char* root, const char* rest) { return std::string(root) + "/" + rest; }

// A sprite of the result atlas, handed over when it arrives.
void LoadResultSprite(const std::string& name, std::function<void(engine::Sprite*)> onLoaded) {
    // The atlas entry is addressed by name in brackets: wheel_gray is requested as
    // spriteAtlas_Result[wheel_gray].
    MyAAManager::Instance()->RequestAA<engine::Sprite>("spriteAtlas_Result[" + name + "]", std::move(onLoaded));
}

}  // namespace

// Compares with the level just played, taken from winData, not with the player's current count. A
// module whose row says 5 is open from level 5 on; one without a row counts as closed. Callers
// cast the enum to int, which keeps the enum's table out of the header.
bool ViewResultWin::IsUnlocked(int module) const {
    const auto& unlock = SO_ModuleUnlockByLevel::Instance()->UnlockDic();
    auto it = unlock.find(static_cast<ModuleUnlockByLevelEnum>(module));
    return it != unlock.end() && winData.levelID >= it->second;
}

void ViewResultWin::InitViewData() {
    AbsViewBase::InitViewData();
    // The pointer form of any_cast returns null on a different type instead of throwing; winData
    // then keeps its default or earlier values.
    if (const auto* data = std::any_cast<ViewResultWinData>(&viewData)) winData = *data;
    random.seed(ViewScreens::ScatterSeed());
    tweenList.clear();
}

void ViewResultWin::InitViewElement() {
    anim_Background = GetElement<MonoUIAnimAlphaChange_Image>("rawimage_black_ground");
    anim_gold_background = GetElement<MonoUIGetInAndOut2>(G);
    anim_boss_process_background = GetElement<MonoUIGetInAndOut2>(Path(G, "widget_boss_process_background"));
    anim_pass_background = GetElement<MonoUIGetInAndOut2>(Path(G, "widget_season"));
    anim_paint_background = GetElement<MonoUIGetInAndOut2>("image_paint_background");
    anim_three_treasure_background = GetElement<MonoUIGetInAndOut2>("image_three_treasure_background");
    image_cup = GetElement<engine::Image>(Path(G, "image_cup"));
    image_gold = GetElement<engine::Image>(Path(G, "text_gold_top/image_gold"));
    image_paint_fill = GetElement<engine::Image>("image_paint_background/image_paint_fill");
    image_paint_gray = GetElement<engine::Image>("image_paint_background/image_paint_gray");
    image_three_treasure_fill = GetElement<engine::Image>("image_three_treasure_background/image_three_treasure_fill");
    // Plain objects are looked up through their Transform, since GetElement is asked for a
    // component type; their gameObject is taken from it where it is needed.
    pos_fly_season = GetElement<engine::Transform>(Path(G, "widget_season/pos_fly_season"));
    text_gold_top = GetElement<engine::Text>(Path(G, "text_gold_top"));
    tmp_paint_percent = GetElement<engine::RichText>("image_paint_background/tmp_paint_percent");
    text_treasure_percent = GetElement<engine::Text>("image_three_treasure_background/text_treasure_percent");
    text_season_process = GetElement<engine::Text>(Path(G, "widget_season/text_season_process"));
    image_exp_fly = GetElement<engine::Image>(Path(E, "widget_xp/image_exp_fly"));
    image_pass_exp_icon = GetElement<engine::Image>(Path(E, "widget_xp/image_pass_exp_icon"));
    image_gold_fly = GetElement<engine::Image>(Path(E, "widget_gold/image_gold_fly"));
    tmp_exp_reward = GetElement<engine::RichText>(Path(E, "widget_xp/tmp_exp_reward"));
    tmp_gold_reward = GetElement<engine::RichText>(Path(E, "widget_gold/tmp_gold_reward"));
    widget_xp = GetElement<engine::Transform>(Path(E, "widget_xp"))->gameObject();
    tmp_season = GetElement<engine::RichText>(Path(G, "widget_season/tmp_season"));
    widget_boss_process_background = GetElement<engine::Transform>(Path(G, "widget_boss_process_background"))->gameObject();
    if (tmp_next_level_unlock_content) SetIl8nText(*tmp_next_level_unlock_content, "解锁氮气");
    if (tmp_next_level_unlock_title) SetIl8nText(*tmp_next_level_unlock_title, "下一关");
}

void ViewResultWin::RegisterEvent() {
    isMidJumpOut = false;
    SetIl8nText(Path(G, "tmp_race_reward_title"), "比赛奖励：");
    SetIl8nText(Path(G, "tmp_title"), "完成");
    if (tmp_paint_percent_title) SetIl8nText(*tmp_paint_percent_title, "新物品");
    if (tmp_boss_title) SetIl8nText(*tmp_boss_title, "挑战头目");
    // The icon tag is added outside the lookup, while the colour tags are part of the key, so the
    // key must match the text table to the character.
    if (tmp_boss_tips)
        tmp_boss_tips->text = "<sprite name=感叹号>" + Il8nManager::Instance()->GetIl8nString("收集<color=#FFC600>奖杯</color>挑战头目");
    MyUploadManager::Instance()->DoEventTlm(UploadEventTlmEnum::UE, "view_show", "胜利");
    EventCenter::AddListener(EventCode::ShowAnim_Before, EventHandler(this, &ViewResultWin::BackAnimAlphaIn));
    EventCenter::AddListener(EventCode::HideAnim_Before, EventHandler(this, &ViewResultWin::BackAnimAlphaOut));
}

void ViewResultWin::DrawView() {
    // Leaving here skips the grants made by the CheckAdd methods as well as the drawing.
    if (isMidJumpOut) return;
    tmp_season->text = Il8nManager::Instance()->GetIl8nString("赛季") + " 1";
    // The list is rebuilt from scratch, with the gold step first. The CheckAdd calls below append
    // their steps as they run, so the order of those calls is the order in which the steps play.
    settleActionList.clear();
    settleIndex = 0;
    settleActionList.push_back([this] { return OnAddGold(); });
    anim_gold_background->DoAnim(true, {});
    // The level's gold was paid at the finish, with the level save; the counter starts from the balance before.
    tmp_gold_reward->text = std::to_string(winData.gold);
    // With a balance of 1500 of which 200 were won here, the counter starts at 1300.
    text_gold_top->text = std::to_string(ItemManager::Instance()->Gold - winData.gold);
    tmp_exp_reward->text = std::to_string(winData.passProgress);
    if (IsUnlocked(static_cast<int>(ModuleUnlockByLevelEnum::ResultBossCup))) {
        if (const BossConfig* boss = BossManager::Instance()->GetBossConfig()) {
            engine::Ref<engine::Image> icon = image_boss_icon;
            // The callback holds only the image reference and checks it along with the sprite, so
            // it does not depend on the view when the picture arrives.
            MyAAManager::Instance()->RequestAA<engine::Sprite>(boss->ImagePath, [icon](engine::Sprite* sprite) {
                if (icon && sprite) icon->sprite = sprite;
            });
        }
    }
    const int rank = winData.rank;
    if (!rankSpriteArray.empty())
        image_cup->sprite = rankSpriteArray[static_cast<std::size_t>(std::clamp(rank - 1, 0, static_cast<int>(rankSpriteArray.size()) - 1))];
    // First place takes sprite 0 and every other rank sprite 1, hence the check for two entries.
    if (image_cup_title && cupSpriteArray.size() >= 2) image_cup_title->sprite = cupSpriteArray[rank == 1 ? 0 : 1];
    if (tmp_rank) tmp_rank->text = fmt::format("<color=#FEE8B3>第</color>{0}<color=#FEE8B3>名</color>", rank);
    // Draws the pass as it stands before this win's experience. CheckAddPass draws it again only
    // when it has experience to add, so this call covers the other cases.
    DrawPass();
    // Has to come before CheckAddPaint, so that the item and its sprites are those the bar was
    // filling before this win added its progress.
    ReadPaintSprite();
    CheckAddBoss();
    CheckAddPass();
    CheckAddPaint();
    CheckAddThreeTreasure();
    if (widget_level_1_special) widget_level_1_special->SetActive(GameManager::Instance()->totalLevelCount() == 2);
    // Has to stay after CheckAddPaint and CheckAddThreeTreasure, as an earlier save would miss the
    // progress they add.
    TreasureManager::Instance()->Save();
    AnimationCupLight();
}

void ViewResultWin::DrawPass() {
    PassManager* pass = PassManager::Instance();
    const PassConfig* config = pass->currentConfig();
    // Without a running pass or its save, the season text and slider keep their present look.
    if (!config || !pass->currentPassSave) return;
    const int level = pass->currentPassSave->UnlockLevel;
    const int count = static_cast<int>(config->passLevelList.size());
    // UnlockLevel is also the index of the row holding the next level's requirement. With 30 rows,
    // level 29 reads the last one and level 30 has none left, so the bar is shown full and the
    // lookup below is never out of range.
    if (level >= count) {
        text_season_process->text = "<color=yellow>Max</color>";
        if (ktShapeSlider_pass) ktShapeSlider_pass->SetValue(1);
        return;
    }
    const int exp = pass->currentPassSave->currentEXP;
    const int request = config->passLevelList[static_cast<std::size_t>(level)].ExpRequest;
    text_season_process->text = fmt::format("<color=yellow>{0}</color>/{1}", exp, request);
    // 30 experience of 120 gives 0.25; the cast keeps the division from being a whole-number one.
    // A requirement of zero shows a full bar instead of dividing by it.
    if (ktShapeSlider_pass) ktShapeSlider_pass->SetValue(request > 0 ? static_cast<float>(exp) / request : 1.0f);
}

void ViewResultWin::ReadPaintSprite() {
    const std::optional<TreasureData> paint = TreasureManager::Instance()->GetCurrentPaintData();
    // With no paint item in progress the fallback ID is used; 1000002 / 10000 is 100, which
    // selects the nos sprites below.
    viewPaintRewardData.ItemID = paint ? paint->ItemID : 1000002;
    if (image_percent_background && !sprite_percent_background.empty())
        image_percent_background->sprite = sprite_percent_background[0];
    // The digits above the last four choose the sprite set: 2030001 gives 203 and the wheel,
    // 2010005 gives 201 and the paint, and any other family gives nos.
    const int family = viewPaintRewardData.ItemID / 10000;
    const std::string kind = family == 203 ? "wheel" : family == 201 ? "paint" : "nos";
    // Builds a callback for one image that sets the sprite and sizes the image to one and a half
    // times the sprite, so 100 by 80 becomes 150 by 120. The image and the sprite are both
    // checked, as either may be missing when the load ends.
    auto fit = [](engine::Ref<engine::Image> image) {
        return [image](engine::Sprite* sprite) {
            if (!image || !sprite) return;
            image->sprite = sprite;
            image->rectTransform()->SetSizeDelta(sprite->rect.size() * 1.5f);
        };
    };
    LoadResultSprite(kind + "_gray", fit(image_paint_gray));
    LoadResultSprite(kind + "_fill", fit(image_paint_fill));
}

void ViewResultWin::CheckAddBoss() {
    BossManager* boss = BossManager::Instance();
    // Coloured before AddBossProcess runs, so the row shows the count before this win: a
    // bossProcess of 2 colours images 0 and 1.
    for (std::size_t i = 0; i < bossImageArray.size(); ++i)
        if (bossImageArray[i]) bossImageArray[i]->color = static_cast<int>(i) < boss->bossProcess ? targetColor : normalColor;
    if (IsUnlocked(static_cast<int>(ModuleUnlockByLevelEnum::ResultBossCup))) {
        widget_boss_process_background->SetActive(true);
        // Only first place earns boss progress; on other ranks the row is visible but no step is
        // queued and the trigger stays as it was.
        if (winData.rank == 1) {
            // The progress is granted here and its result kept in slot 0, so the queued step has
            // only to show it.
            settleTriggerArray[0] = boss->AddBossProcess(1);
            settleActionList.push_back([this] { return OnAddBossProcess(); });
            // The states are bit flags: with both the boss and the pass step queued, state is 1 |
            // 2 = 3.
            state |= Boss;
        }
    } else {
        widget_boss_process_background->SetActive(false);
    }
    anim_boss_process_background->SetPos(1);
}

void ViewResultWin::CheckAddPass() {
    PassManager* pass = PassManager::Instance();
    // All three are needed: a pass config, the module open at the level played, and experience to
    // add. Otherwise the experience widget is hidden and no step is queued.
    if (pass->currentConfig() && IsUnlocked(static_cast<int>(ModuleUnlockByLevelEnum::Pass)) && winData.passProgress > 0) {
        // Comes before the values are read, so that the level and experience kept below, the
        // redraw and AddExp all work on the pass left by the cycle check.
        pass->CheckPassCycle();
        if (pass->currentPassSave) {
            // The level and experience are kept from before AddExp, which may change both, so the
            // starting point of the bar is still known once the experience has been paid.
            beforeAddPassExp = pass->currentPassSave->currentEXP;
            beforeAddPassLevel = pass->currentPassSave->UnlockLevel;
        }
        DrawPass();
        settleTriggerArray[1] = pass->AddExp(winData.passProgress, "关卡");
        // Capturing this is enough here, because the action is stored in the view's own list.
        settleActionList.push_back([this] { return OnAddPassProcess(); });
        state |= Pass;
        widget_xp->SetActive(true);
    } else {
        widget_xp->SetActive(false);
    }
    anim_pass_background->SetPos(0);
}

void ViewResultWin::CheckAddPaint() {
    if (IsUnlocked(static_cast<int>(ModuleUnlockByLevelEnum::ResultDecorationProcess))) {
        TreasureManager* treasure = TreasureManager::Instance();
        // The percentage is read before the 20 points are added, so a progress of 40 gives a fill
        // of 0.4 and the text 40%. Reading it after AddPaintProcess would show the new value
        // before its step has played.
        const float fill = treasure->treasureSave().NosProcess / 100.0f;
        image_paint_fill->fillAmount = fill;
        tmp_paint_percent->text = fmt::format("{0}%", static_cast<int>(fill * 100));
        settleTriggerArray[2] = treasure->AddPaintProcess(20);
        settleActionList.push_back([this] { return OnAddPaintProcess(); });
    }
    anim_paint_background->SetPos(0);
}

void ViewResultWin::CheckAddThreeTreasure() {
    if (IsUnlocked(static_cast<int>(ModuleUnlockByLevelEnum::ResultThreeTreasure))) {
        TreasureManager* treasure = TreasureManager::Instance();
        // Reset first, so that a win without a treasure reward keeps no count, item or sprite from
        // an earlier draw.
        viewTreasureRewardData = {};
        // As with the paint bar, fill and text are taken before the new 20 points go in.
        const float fill = treasure->treasureSave().TreasureProcess / 100.0f;
        image_three_treasure_fill->fillAmount = fill;
        text_treasure_percent->text = fmt::format("{0}%", static_cast<int>(fill * 100));
        const int reached = treasure->AddThreeTreasureProcess(20);
        settleTriggerArray[3] = reached;
        viewTreasureRewardData.Index = reached;
        const auto& rows = TreasureManager::soTreasureAndPaint()->TreasureRewardList;
        // AddThreeTreasureProcess returns -1 when no reward was reached, so the index is checked
        // at both ends before it is used on the reward list.
        if (reached >= 0 && reached < static_cast<int>(rows.size())) {
            viewTreasureRewardData.Count = rows[static_cast<std::size_t>(reached)].Count;
            viewTreasureRewardData.ItemID = rows[static_cast<std::size_t>(reached)].ItemID;
            // The sprite may arrive after this method has returned, so the callback holds a
            // reference to the view and checks it before writing. The count and the item ID are
            // set at once and do not wait for it.
            engine::Ref<ViewResultWin> self(this);
            LoadRewardSprite([self](engine::Sprite* sprite) {
                if (self) self->viewTreasureRewardData.sprite_Gold = sprite;
            });
            settleActionList.push_back([this] { return OnAddThreeTreasureProcess(); });
        }
    }
    anim_three_treasure_background->SetPos(0);
}

void ViewResultWin::LoadRewardSprite(std::function<void(engine::Sprite*)> callback) {
    LoadResultSprite("1000001", std::move(callback));
}

void ViewResultWin::AnimationCupLight() {
    if (!image_cup_background_light) return;
    engine::GameObject& light = *image_cup_background_light->gameObject();
    // Scale and fade share duration, easing and yoyo loop, so they pulse in step: 0.5 seconds each
    // way makes one second per pulse. Neither ends by itself (-1 loops), so both are linked to the
    // light's object. The scale handle is kept in scaleTweener and the fade handle in tweenList,
    // so code that stops the light must handle both.
    scaleTweener = engine::DOScale(*light.transform(), targetScale, duration)
                       .SetEase(engine::Ease::InOutSine)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetLink(light);
    tweenList.push_back(engine::DOFade(*image_cup_background_light, 0.5f, duration)
                            .SetEase(engine::Ease::InOutSine)
                            .SetLoops(-1, engine::LoopType::Yoyo)
                            .SetLink(light));
}

void ViewResultWin::PlayGoldParticle() {
    if (particle_gold_one_time) particle_gold_one_time->Play(true);
}
