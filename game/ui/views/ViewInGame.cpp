/*
 * Runs the race screen from two sides: OnUpdate polls the player's vehicle and route progress for
 * speed, rank and the progress bar, while events push in hits, shield changes, laps and throttle
 * presses. InitViewElement has to come first, because RegisterEvent and DrawView use the widgets
 * and the gauge material it sets up. A NOS click starts a timed run whose fill tween doubles as
 * the busy flag, and NosRoutine puts the button back to rest when the time is up. CleanUp kills
 * the tweens and takes back the update hook and the event listeners.
 */
#include "game/ui/views/ViewInGame.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGraphic.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/nettime/NetTime.h"
#include "game/frame/sound/SoundManager.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/progress/MonoCanvasHeadPlayer.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/RespawnInfo_New.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/shop/ItemManager.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/ui/views/ViewMain.h"
#include "game/ui/widgets/KTUIButton.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/InputManager.h"
#include "game/world/ai/MyAICar.h"
#include "game/world/ai/MyCarAIManager.h"

namespace {

constexpr const char* ViewShow = "关卡";
constexpr const char* GaugeMaterial = "Materials/UISpeedGauge";
// Lowest value written to the gauge's "_Progress", both when the screen is drawn and on each
// update, so the shader is not handed an exact zero from here.
constexpr float GaugeFloor = 0.0001f;

void SetShown(const engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// The player's vehicle, or null once it is gone.
CarForSelect* PlayerCar() {
    // Slot 0 is taken as the player's vehicle; callers must check for null, as the list can be
    // empty or the entry already dead.
    const auto& cars = GameManager::Instance()->CurrentCarList;
    return cars.empty() ? nullptr : cars[0].get();
}

// Black or white over the image's own alpha.
void Tint(engine::Image* image, engine::Color rgb) {
    if (image) image->color = {rgb.r, rgb.g, rgb.b, image->color.a};
}

// A missing image, an index past the end or an empty slot leaves the old sprite in place. The
// native size is applied after the swap because the sprites of one set may differ in size.
void SetSprite(engine::Image* image, const std::vector<engine::Ref<engine::Sprite>>& sprites, std::size_t index) {
    if (!image || index >= sprites.size() || !sprites[index]) return;
    image->sprite = sprites[index];
    image->SetNativeSize();
}

void ButtonAnalytics(const char* label) {
    MyUploadManager::Instance()->DoEventMultipleTlm(UploadEventTlmEnum::UE, {"button", label, "view_show", ViewShow});
}

}  // namespace

void ViewInGame::InitViewElement() {
    button_nos = GetElement<KTUIButton>("button_nos");
    image_level_process = GetElement<engine::Image>("widget_mid_top/image_level_process");
    image_ring_nos_process = GetElement<engine::Image>("button_nos/image_ring_nos_process");
    image_ring_background = GetElement<engine::Image>("button_nos/image_ring_background");
    image_ring_background_1 = GetElement<engine::Image>("button_nos/image_ring_background_1");
    image_ring = GetElement<engine::Image>("button_nos/image_ring");
    // These four are kept as game objects, so they are looked up by their Transform and only
    // switched on and off later.
    widget_ad_get_nos = GetElement<engine::Transform>("button_nos/widget_ad_get_nos")->gameObject();
    widget_nos_count = GetElement<engine::Transform>("button_nos/widget_nos_count")->gameObject();
    widget_mid_top_boss = GetElement<engine::Transform>("widget_mid_top_boss")->gameObject();
    widget_mid_top = GetElement<engine::Transform>("widget_mid_top")->gameObject();
    auto* gauge = GetElement<engine::Image>("widget_speed/image_speed_process");
    canvasGroupHit = GetElement<engine::CanvasGroup>("widget_hit_effect");
    image_rank = GetElement<engine::Image>("widget_player_rank/image_rank");
    tmp_boss_lap_1 = GetElement<engine::TextGraphic>("widget_mid_top_boss/tmp_boss_lap_1");
    text_level_name = GetElement<engine::Text>("widget_mid_top/text_level_name");

    // Its own copy, so that this screen's speed never moves another gauge.
    std::shared_ptr<engine::Material> shared = engine::Resources::LoadShared<engine::Material>(GaugeMaterial);
    // Stops here with the material's path in the message, since the copy below would dereference
    // null.
    if (!shared) throw std::runtime_error(std::string("ViewGame: no material ") + GaugeMaterial);
    material_speed_process = std::make_shared<engine::Material>(*shared);
    gauge->material = engine::Ref<engine::Object>(material_speed_process.get());
}

// One list serves both directions: RegisterEvent passes true and CleanUp passes false. A handler
// added here is therefore also removed when the screen goes.
void ViewInGame::ChangeEvents(bool add) {
    EventCenter::ChangeListener(add, EventCode::Game_PlayViewHitEffect, {this, &ViewInGame::OnPlayerHit});
    EventCenter::ChangeListener(add, EventCode::Item_ShieldChange, {this, &ViewInGame::OnShieldChange});
    EventCenter::ChangeListener(add, EventCode::Game_PlayerAddLaps, {this, &ViewInGame::OnPlayerAddLaps});
    EventCenter::ChangeListener(add, EventCode::Game_InputPointerDownChange, {this, &ViewInGame::OnPointerDownChange});
    EventCenter::ChangeListener(add, EventCode::Game_SetAllowShowCloseHoldToRide, {this, &ViewInGame::OnChangeAllowShowHoldToRide});
    EventCenter::ChangeListener(add, EventCode::Game_PlayerArriveFinishArea, {this, &ViewInGame::OnPlayerArriveFinishArea});
}

void ViewInGame::RegisterEvent() {
    ChangeEvents(true);
    button_nos->AddListener([this] { OnClickNOS(); });
    const Frame* frame = Frame::Running();
    // With no running Frame the developer buttons stay hidden.
    const bool cheat = frame && frame->isOpenCheat;
    struct Developer {
        const char* path;
        void (ViewInGame::*action)();
        bool bossOnly;
    };
    // The listeners are attached in either case; only the visibility depends on the cheat switch.
    // With cheats on in an ordinary level three of the four buttons show, and button_cheat_lose
    // joins them in a boss level.
    for (const Developer& d : {Developer{"button_cheat", &ViewInGame::OnclickCheat, false},
                               Developer{"button_cheat_lose", &ViewInGame::OnClickCheatLose, true},
                               Developer{"button_cheat_die", &ViewInGame::OnClickCheatDie, false},
                               Developer{"button_reset", &ViewInGame::OnClickReset, false}}) {
        auto* button = GetElement<KTUIButton>(d.path);
        // The member pointer is copied into the lambda because d refers to an element of a
        // temporary list that is gone after the loop.
        button->SetBlockClickTimeGap(1).AddListener([this, action = d.action] { (this->*action)(); });
        button->gameObject()->SetActive(cheat && (!d.bossOnly || BossManager::Instance()->isOpenBossLevel));
    }
    if (tmp_boss_lap_title) SetIl8nText(*tmp_boss_lap_title, "圈数");
    if (tmp_hold_to_ride) SetIl8nText(*tmp_hold_to_ride, "按住开始驾驶");
    SetIl8nText(*text_level_name, "关卡 {0}", {std::to_string(GameManager::Instance()->totalLevelCount())});
    // The handler must be removed again in CleanUp, or the dispatcher would go on calling into a
    // closed screen.
    MonoAssist::Instance()->EventUpdate.Add({this, &ViewInGame::OnUpdate});
    // Three arrow pairs blink as a wave: pair 0 starts at once, pair 1 after 0.1 s and pair 2
    // after 0.2 s. A missing alpha entry counts as 1, and a missing arrow is skipped.
    for (std::size_t i = 0; i < 3; ++i) {
        const float alpha = i < alphaArray.size() ? alphaArray[i] : 1.0f;
        for (auto* arrows : {&arrowLeftArray, &arrowRightArray}) {
            if (i >= arrows->size() || !(*arrows)[i]) continue;
            engine::Image& arrow = *(*arrows)[i];
            // The yoyo fade swings between the starting alpha and the target, so the arrow has to
            // start fully transparent.
            arrow.color = TotalExtend::Color_White_alpha_0();
            tweenList.push_back(engine::DOFade(arrow, alpha, 0.4f)
                                    .SetEase(engine::Ease::InOutSine)
                                    .SetLoops(-1, engine::LoopType::Yoyo)
                                    .SetDelay(0.1f * static_cast<float>(i)));
        }
    }
    MyUploadManager::Instance()->DoEventTlm(UploadEventTlmEnum::UE, "view_show", ViewShow);
}

void ViewInGame::DrawView() {
    GameManager* game = GameManager::Instance();
    auto* fill = image_level_process->rectTransform();
    // Only the width of the fill stands for progress. The height is taken from the template here
    // and reused by OnUpdate on each resize.
    imageLevelProcessSize = {0, fill->sizeDelta().y};
    fill->SetSizeDelta(imageLevelProcessSize);
    levelProcess = 0;
    material_speed_process->SetFloat("_Progress", GaugeFloor);
    // The caption is bound in RegisterEvent and follows the language.
    SetShown(button_nos.get(), game->levelCount() >= ViewMain::UnlockLevel(ModuleUnlockByLevelEnum::NOS));
    SetNosAdState();
    const bool boss = BossManager::Instance()->isOpenBossLevel;
    SetShown(widget_mid_top, !boss);
    SetShown(widget_mid_top_boss, boss);
    DrawShield();
    // The hint starts in the state that fits the throttle right now, without a fade; later changes
    // go through FadeHoldToRide.
    if (canvasGroup_holdToRide) canvasGroup_holdToRide->alpha = InputManager::Instance()->isHandThrottleInput() ? 0.0f : 1.0f;
    // Must stay after the unlock check above, which would switch the button on again. At level
    // count 2 with no charge left the button is hidden, so no advert is offered there.
    if (game->levelCount() == 2 && ItemManager::Instance()->NOS == 0) SetShown(button_nos.get(), false);
}

void ViewInGame::OnShow() {
    AbsViewBase::OnShow();
    GameManager* game = GameManager::Instance();
    MyUploadManager::Instance()->DoEventMultipleTlm(
        UploadEventTlmEnum::level, {"level_id", game->currentUploadLevelID, "level_name", game->currentLevelStandardName,
                                    "level_seat", 0, "level_state", "开始", "level_fps", MonoAssist::Instance()->RealTimeFPS()});
    game->levelBeginTime = engine::Time::realtimeSinceStartup();
    // The progress object may not exist yet, in which case there is nothing to reset.
    if (MonoPlayerCarLevelProgress* progress = MyCarAIManager::Instance()->playerProgress.get()) {
        // The race's progress reports start again from the first tenth.
        progress->beenSendFPSDic = {0};
    }
    // The second callback sets the time scale to 0, which halts scaled time, and opens the
    // no-network view with SetCloseLast(false), so this screen is not asked to close.
    NetTime::CheckNetByGetTime({}, [] {
        engine::Time::SetTimeScale(0);
        ViewOpenCommand::Create(ViewCode::ViewNoNetwork_, {}).SetIsNeedLastGetOutAnim(false).SetCloseLast(false).Execute();
    });
}

// Works in two stages. Without a vehicle that has a BikeControl nothing is refreshed, and without
// a progress object the speed and the car total still are, but the rank sprite and the bar keep
// their last look.
void ViewInGame::OnUpdate() {
    CarForSelect* car = PlayerCar();
    BikeControl* control = car ? car->gameObject()->GetComponent<BikeControl>() : nullptr;
    if (!control) return;
    // The cast drops the fraction, so a speed of 87.9 reads 87.
    tmp_speed->text = std::to_string(static_cast<int>(control->speed));
    // A top speed of zero or less gives an empty gauge instead of a division by zero. Otherwise 60
    // out of 120 gives 0.5, and 130 out of 120 is clamped to 1.
    const float share = control->maxSpeed > 0 ? control->speed / control->maxSpeed : 0.0f;
    material_speed_process->SetFloat("_Progress", std::clamp(share, GaugeFloor, 1.0f));
    // This text holds just the number of cars, such as "/6"; the player's own place is drawn by
    // the sprite below.
    tmp_rank->text = "/" + std::to_string(GameManager::Instance()->CurrentCarList.size());
    MonoPlayerCarLevelProgress* progress = MyCarAIManager::Instance()->playerProgress.get();
    if (!progress) return;
    const int rank = progress->Rank();
    // Rank 1 takes sprite 0. The check keeps a rank of 0 from turning into a huge unsigned index,
    // and a rank beyond the sprites is ignored by SetSprite.
    if (rank >= 1) SetSprite(image_rank.get(), rankSprites, static_cast<std::size_t>(rank - 1));
    // SmoothDamp keeps its current velocity in levelProcessSmooth, which is why that is a member:
    // it must survive from one update to the next and should not be written elsewhere.
    levelProcess = engine::Mathf::SmoothDamp(levelProcess, progress->Progress(), levelProcessSmooth, 0.2f,
                                             engine::Mathf::Infinity, engine::Time::deltaTime());
    // A smoothed progress of 0.5 gives a width of 259, half of ProcessWidth.
    image_level_process->rectTransform()->SetSizeDelta({levelProcess * ProcessWidth, imageLevelProcessSize.y});
}

// Used when the screen is drawn, after an advert and at the end of a NOS run. It undoes the look
// OnClickNOS sets up, but not the button's interactable state, which NosRoutine restores itself.
void ViewInGame::SetNosAdState() {
    for (const auto& ring : apertureArray) SetShown(ring.get(), false);
    SetShown(image_ring_background.get(), false);
    SetShown(image_ring_background_1.get(), false);
    SetShown(image_ring_nos_process.get(), false);
    SetShown(image_ring.get(), true);
    SetSprite(image_nos_icon.get(), nosSprites, 0);
    const int nos = ItemManager::Instance()->NOS;
    tmp_nos_count->text = std::to_string(nos);
    // Exactly one of the two badges shows for a given count: at 0 the advert badge, at 2 the
    // counter.
    SetShown(widget_ad_get_nos, nos <= 0);
    SetShown(widget_nos_count, nos > 0);
    Tint(button_nos->gameObject()->GetComponent<engine::Image>(), engine::Color::black());
}

void ViewInGame::OnClickNOS() {
    // The fill tween lasts as long as the NOS run, so while it plays a click is dropped before it
    // can spend a charge or open an advert.
    if (tween_nos_process_tween.IsPlaying()) return;
    ItemManager* items = ItemManager::Instance();
    if (items->NOS <= 0) {
        ButtonAnalytics("获取氮气");
        // The advert may end after this screen is gone, so the callback holds a checked reference
        // instead of a bare this.
        const engine::Ref<ViewInGame> self(this);
        MyAdsManager::Instance()->WatchAD(
            "", [self] { if (self) self->OnWatchADFinish(); }, {}, {});
        return;
    }
    ButtonAnalytics("使用氮气");
    CarForSelect* car = PlayerCar();
    if (!car) return;
    // The vehicle gets the charge count and the duration before the request, since RequestNOS
    // takes no arguments. If it refuses, the method leaves with the button still at rest.
    car->nosCount = items->NOS;
    car->nos_time_limit = NosSeconds;
    if (!car->RequestNOS()) return;
    EventCenter::SendEvent(this, EventCode::Task_UseNOS);
    SetSprite(image_nos_icon.get(), nosSprites, 1);
    button_nos->SetInteractable(false);
    // The shield is opened for the run even when the player owns none; NosRoutine closes it again
    // in that case.
    car->SetShieldOpen(true);
    SetShown(image_ring_background.get(), true);
    SetShown(image_ring_background_1.get(), true);
    SetShown(image_ring_nos_process.get(), true);
    SetShown(image_ring.get(), false);
    Tint(button_nos->gameObject()->GetComponent<engine::Image>(), engine::Color::white());
    // The tween reads its starting value from the image, so the fill has to be reset first. It
    // then grows evenly to 1 and stands at 0.5 after 2.5 of the 5 seconds.
    image_ring_nos_process->fillAmount = 0;
    // Both lambdas hold their own checked reference to the image, so a step that comes after the
    // image is destroyed does nothing.
    tween_nos_process_tween = engine::Tweens::To([image = engine::Ref<engine::Image>(image_ring_nos_process)] {
        return image ? image->fillAmount : 0.0f;
    }, [image = engine::Ref<engine::Image>(image_ring_nos_process)](float v) {
        if (image) image->fillAmount = v;
    }, 1.0f, NosSeconds).SetEase(engine::Ease::Linear);
    PlayApertureAnim();
    // The automatic throttle gets the same duration as the NOS run and the fill ring.
    InputManager::Instance()->SetAutoThrottleInput(NosSeconds);
    if (MonoPlayerCarLevelProgress* progress = MyCarAIManager::Instance()->playerProgress.get())
        if (progress->playerHeadNOSInfo) progress->playerHeadNOSInfo->SetNosTime(NosSeconds);
    StartCoroutine(NosRoutine());
    SoundManager::Instance()->PlaySoundEffect(SoundManager::SOUND_EFFECT_NOS);
}

// Refreshes the counter after the request has gone through, waits out the run and then restores
// the button. The wait must match the duration given to the vehicle and the fill tween, which is
// why they share NosSeconds.
engine::Task<> ViewInGame::NosRoutine() {
    tmp_nos_count->text = std::to_string(ItemManager::Instance()->NOS);
    co_await engine::WaitForSeconds(NosSeconds);
    button_nos->SetInteractable(true);
    // The shield count is read again after the wait because it may have changed during the run;
    // owned shields keep the effect open. The vehicle is looked up afresh for the same reason.
    if (ItemManager::Instance()->Shield == 0)
        if (CarForSelect* car = PlayerCar()) car->SetShieldOpen(false);
    SetNosAdState();
}

// With the charges added first, SetNosAdState reads the new count and swaps the advert badge for
// the counter.
void ViewInGame::OnWatchADFinish() {
    ItemManager::Instance()->AddNOS(2, true, "激励");
    SetNosAdState();
    InputManager::Instance()->SetAutoThrottleInput(1);
}

void ViewInGame::PlayApertureAnim() {
    // An earlier run of the rings is stopped first, or two sequences would write scale and alpha
    // to the same images.
    sequence.Kill();
    sequence = engine::Tweens::Sequence();
    for (const auto& ring : apertureArray) SetShown(ring.get(), true);
    if (!apertureArray.empty() && apertureArray[0]) sequence.Append(AnimateRing(*apertureArray[0]));
    // Insert places the second ring at a fixed time, so it overlaps the first instead of waiting
    // for it. With the default values ring 0 runs from 0 to 0.5 s and ring 1 from 0.3 to 0.8 s.
    if (apertureArray.size() > 1 && apertureArray[1]) sequence.Insert(delayBetweenRings, AnimateRing(*apertureArray[1]));
}

// The reset to normal size and full alpha happens at the call, while the sequence is being built,
// not when the ring's turn comes. Growing and fading then run side by side, because Join starts
// the fade together with the scale.
engine::TweenHandle ViewInGame::AnimateRing(engine::Image& ring) const {
    ring.transform()->SetLocalScale(engine::Vector3::one());
    ring.color.a = 1;
    return engine::Tweens::Sequence()
        .Append(engine::DOScale(*ring.transform(), maxScale, expandTime).SetEase(engine::Ease::InCirc))
        .Join(engine::DOFade(ring, 0, fadeTime).SetEase(engine::Ease::InCirc));
}

void ViewInGame::OnPlayerHit(const std::any&, const KTEventArgs&) {
    // Hits that arrive during a flash are ignored, so the flash is not restarted halfway.
    if (tween_hit_red.IsPlaying()) return;
    canvasGroupHit->alpha = 0;
    // Two yoyo loops take the alpha from 0 to 1 and back in 0.8 s. The loop count has to stay
    // even, or the red overlay would remain on screen.
    tween_hit_red = engine::DOFade(*canvasGroupHit, 1, 0.4f)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(2, engine::LoopType::Yoyo);
}

// Shared by DrawView and the shield event, so the first look and later changes follow the same
// rule.
void ViewInGame::DrawShield() {
    const int shield = ItemManager::Instance()->Shield;
    SetShown(widget_shield, shield > 0);
    if (tmp_shieldCount) tmp_shieldCount->text = std::to_string(shield);
}

void ViewInGame::OnShieldChange(const std::any&, const KTEventArgs&) { DrawShield(); }

void ViewInGame::OnPlayerAddLaps(const std::any&, const KTEventArgs& args) {
    // TryGet gives null when the event carries no int, and the lap text then stays as it is.
    const int* lap = args.TryGet<int>();
    if (!lap) return;
    if (tmp_boss_lap) tmp_boss_lap->text = "/2";
    // The payload is raised by one for display, so a payload of 1 shows as lap 2 of the fixed
    // "/2".
    tmp_boss_lap_1->text = std::to_string(*lap + 1);
}

void ViewInGame::FadeHoldToRide(bool held) {
    if (!canvasGroup_holdToRide) return;
    tween_holdToRide.Kill();
    // Being speed based, the 2 is alpha per second and not a duration: a full fade takes 0.5 s,
    // and one caught halfway takes 0.25 s. Killing the old tween above leaves the alpha where it
    // was, so the new fade continues from there without a jump.
    tween_holdToRide = engine::DOFade(*canvasGroup_holdToRide, held ? 0.0f : 1.0f, 2).SetSpeedBased();
}

void ViewInGame::OnPointerDownChange(const std::any&, const KTEventArgs& args) {
    const bool* held = args.TryGet<bool>();
    // While the hint is not allowed, presses are skipped here; otherwise a release would fade it
    // back in.
    if (!held || !isAllowshowHoldToRide) return;
    FadeHoldToRide(*held);
}

void ViewInGame::OnChangeAllowShowHoldToRide(const std::any&, const KTEventArgs& args) {
    const bool* allow = args.TryGet<bool>();
    if (!allow) return;
    isAllowshowHoldToRide = *allow;
    if (!isAllowshowHoldToRide) {
        // The running fade has to be stopped before the alpha is set, or its next step would bring
        // the hint back.
        tween_holdToRide.Kill();
        if (canvasGroup_holdToRide) canvasGroup_holdToRide->alpha = 0;
        return;
    }
    // Presses were skipped while the hint was off, so the present throttle state is asked for
    // instead of relying on the last event.
    FadeHoldToRide(InputManager::Instance()->isHandThrottleInput());
}

void ViewInGame::OnPlayerArriveFinishArea(const std::any&, const KTEventArgs&) { SetShown(button_nos.get(), false); }

// Returns null when no object carries the tag, so callers check the result before moving a
// vehicle.
engine::Transform* ViewInGame::FindFinish() {
    engine::Transform* last = nullptr;
    // A lambda cannot name itself, so it is passed in as its own first argument to recurse.
    auto search = [&](auto& self, engine::Transform* parent) -> void {
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::Transform* child = parent->GetChild(i);
            if (child->gameObject()->CompareTag("Finish")) {
                last = child;
                // A tagged child ends the walk through its siblings, and its own children are not
                // searched. The levels above carry on, so a match in a later branch replaces this
                // one.
                break;
            }
            if (child->childCount() > 0) self(self, child);
        }
    };
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        // The search looks at children only, so each root is tested here first; a match below it
        // then takes precedence.
        if (root->CompareTag("Finish")) last = root->transform();
        search(search, root->transform());
    }
    return last;
}

void ViewInGame::OnclickCheat() {
    BikeControlManager::I()->isTestCheat = true;
    // The lap is counted here by hand, apart from the move to the finish, and it is added even
    // when no finish object is found.
    if (MonoPlayerCarLevelProgress* progress = MyCarAIManager::Instance()->playerProgress.get()) progress->AddLaps();
    CarForSelect* car = PlayerCar();
    if (engine::Transform* finish = FindFinish(); finish && car) car->transform()->SetPosition(finish->position());
}

// Adds a lap to each living AI car and to the player, then places the car in slot 1 three units
// above the finish. With a single car in the list only the laps change.
void ViewInGame::OnClickCheatLose() {
    for (auto& [name, ai] : MyCarAIManager::Instance()->aiCarDic)
        if (ai) ai->AddLaps();
    if (MonoPlayerCarLevelProgress* progress = MyCarAIManager::Instance()->playerProgress.get()) progress->AddLaps();
    const auto& cars = GameManager::Instance()->CurrentCarList;
    engine::Transform* finish = FindFinish();
    if (finish && cars.size() > 1 && cars[1])
        cars[1]->transform()->SetPosition(finish->position() + engine::Vector3(0, 3, 0));
}

void ViewInGame::OnClickCheatDie() {
    RespawnInfo_New info;
    // The request is sent even without a vehicle; info.car then keeps its default value.
    if (CarForSelect* car = PlayerCar()) info.car = car->gameObject();
    info.is2Sec = false;
    EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, info);
}

void ViewInGame::OnClickReset() { BikeControlManager::I()->isTestCheat = true; }

void ViewInGame::CleanUp() {
    tween_hit_red.Kill();
    tween_nos_process_tween.Kill();
    // The arrow fades loop without end, so they have to be stopped by hand; the NOS fill and the
    // red flash would end by themselves but may still be running.
    for (engine::TweenHandle& tween : tweenList) tween.Kill();
    tweenList.clear();
    tween_holdToRide.Kill();
    sequence.Kill();
    // At quit the dispatcher may be gone already, and its handlers with it.
    if (MonoAssist* assist = MonoAssist::Existing()) assist->EventUpdate.Remove({this, &ViewInGame::OnUpdate});
    ChangeEvents(false);
}
