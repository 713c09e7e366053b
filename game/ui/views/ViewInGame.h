#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/ui/AbsViewBase.h"

namespace engine {
class CanvasGroup;
class Image;
class Material;
class RichText;
class Sprite;
class Text;
class TextGraphic;
}  // namespace engine
class KTEventArgs;
class KTUIButton;

// The race screen over a running race: speed on a number and a gauge, rank, progress along the route (laps in
// a boss level), the shield count and the NOS button, which uses a charge or, with none left, offers two for a
// rewarded advert. It flashes red when the player is put back and shows the hold-to-ride hint while the
// throttle is released.
class ViewInGame : public AbsViewBase {
public:
    // Template references.
    engine::Ref<engine::GameObject> widget_shield;
    engine::Ref<engine::TextGraphic> tmp_boss_lap, tmp_nos_count, tmp_rank, tmp_shieldCount, tmp_speed;
    engine::Ref<engine::RichText> tmp_boss_lap_title, tmp_hold_to_ride;
    engine::Ref<engine::CanvasGroup> canvasGroup_holdToRide;
    std::vector<engine::Ref<engine::Image>> arrowLeftArray;
    std::vector<engine::Ref<engine::Image>> arrowRightArray;
    std::vector<float> alphaArray;
    std::vector<engine::Ref<engine::Image>> apertureArray;
    std::vector<engine::Ref<engine::Sprite>> nosSprites;  // at rest, while NOS runs
    std::vector<engine::Ref<engine::Sprite>> rankSprites;  // index rank - 1
    engine::Ref<engine::Image> image_nos_icon;
    float expandTime = 0.5f;
    float fadeTime = 0.5f;
    float delayBetweenRings = 0.3f;
    float maxScale = 2;

    // Found by path.
    engine::Ref<KTUIButton> button_nos;
    engine::Ref<engine::CanvasGroup> canvasGroupHit;
    engine::Ref<engine::GameObject> widget_ad_get_nos, widget_nos_count, widget_mid_top, widget_mid_top_boss;
    engine::Ref<engine::Image> image_level_process, image_ring, image_ring_background, image_ring_background_1,
        image_ring_nos_process, image_rank;
    engine::Ref<engine::TextGraphic> tmp_boss_lap_1;
    engine::Ref<engine::Text> text_level_name;
    // The gauge image's own copy of its material; "_Progress" is the share of the sweep shown.
    std::shared_ptr<engine::Material> material_speed_process;

    engine::TweenHandle tween_holdToRide;
    engine::TweenHandle tween_nos_process_tween;
    engine::TweenHandle tween_hit_red;
    std::vector<engine::TweenHandle> tweenList;
    engine::Sequence sequence;
    float levelProcess = 0;
    float levelProcessSmooth = 0;
    engine::Vector2 imageLevelProcessSize;
    bool isAllowshowHoldToRide = true;

    static constexpr float ProcessWidth = 518;
    static constexpr float NosSeconds = 5;

    // The NOS button at rest for the current NOS count.
    void SetNosAdState();

protected:
    void InitViewElement() override;
    void RegisterEvent() override;
    void DrawView() override;
    void OnShow() override;
    void CleanUp() override;

private:
    void ChangeEvents(bool add);
    void OnUpdate();
    void OnPlayerHit(const std::any& sender, const KTEventArgs& args);
    void OnShieldChange(const std::any& sender, const KTEventArgs& args);
    void OnPlayerAddLaps(const std::any& sender, const KTEventArgs& args);
    void OnPointerDownChange(const std::any& sender, const KTEventArgs& args);
    void OnChangeAllowShowHoldToRide(const std::any& sender, const KTEventArgs& args);
    void OnPlayerArriveFinishArea(const std::any& sender, const KTEventArgs& args);
    void DrawShield();
    void FadeHoldToRide(bool held);

    void OnClickNOS();
    void OnWatchADFinish();
    engine::Task<> NosRoutine();
    void PlayApertureAnim();
    engine::TweenHandle AnimateRing(engine::Image& ring) const;

    void OnclickCheat();
    void OnClickCheatLose();
    void OnClickCheatDie();
    void OnClickReset();
    // Every finish object of the active scene's roots, depth first; the last one found.
    static engine::Transform* FindFinish();
};
