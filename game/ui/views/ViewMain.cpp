/*
 * Runs the home screen: it binds the buttons, draws counters, locks and red dots, and opens the
 * other screens. DrawView compares the total level count with the unlock table and stores the
 * result in the lock images, which the click handlers read to choose between opening a module and
 * showing an unlock toast. Events keep the counters, the season progress and the
 * language-dependent texts current between draws. The tip slides and fades with the screen's show
 * and hide events, with isHide telling a return from a first showing. CleanUp removes the
 * listeners and stops the looping animations.
 */
#include "game/ui/views/ViewMain.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextGraphic.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/sound/SoundManager.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/progression/PassManager.h"
#include "game/race/GameManager.h"
#include "game/race/views/ViewScreens.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/sdk/services/MyCloudControlManager.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/shop/ItemManager.h"
#include "game/shop/QueuedPurchaseGrant.h"
#include "game/shop/SalePopupWindowManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/ui/anim/MonoUIAnimCanvasGroupFade.h"
#include "game/ui/anim/MonoUIGetInAndOut.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/toast/MyFloatTextManager.h"
#include "game/ui/widgets/KTUIButton.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"

namespace {

constexpr const char* ViewShow = "首页";
constexpr const char* UnlockToastText = "完成关卡{0}解锁";

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// The lock image's active state is the record of whether a module is locked: SetLocked writes it
// and the click handlers read it. A missing image counts as unlocked.
bool Locked(const engine::Image* lock) { return lock && lock->gameObject()->activeSelf(); }

// The lookup takes the values by pointer, and an empty list is passed as null, so a text such as
// the unlock toast keeps its {0} for later.
std::string Localised(const std::string& text, std::vector<std::string> formats = {}) {
    return Il8nManager::Instance()->GetIl8nString(text, formats.empty() ? nullptr : &formats);
}

}  // namespace

// Also used by the race screen for the NOS button. A module without a row throws, naming the table
// and the module number, instead of returning a default that would silently unlock or lock it.
int ViewMain::UnlockLevel(ModuleUnlockByLevelEnum module) {
    const auto& dic = SO_ModuleUnlockByLevel::Instance()->UnlockDic();
    auto it = dic.find(module);
    if (it == dic.end()) {
        throw std::runtime_error(std::string(SO_ModuleUnlockByLevel::ResourcePath) +
                                 ": ModuleUnlockByLevelInfoList has no row for module " +
                                 std::to_string(static_cast<int>(module)));
    }
    return it->second;
}

void ViewMain::InitViewElement() {
    const std::string row = "widget_bot/horizontalGroup/";
    button_garage = GetElement<KTUIButton>(row + "button_garage");
    button_pass = GetElement<KTUIButton>(row + "button_pass");
    button_shop = GetElement<KTUIButton>(row + "button_shop");
    button_task = GetElement<KTUIButton>(row + "button_task");
    button_setting = GetElement<KTUIButton>("button_setting");
    button_ad = GetElement<KTUIButton>("button_ad");
    button_boosters_sale = GetElement<KTUIButton>("button_boosters_sale");
    button_daily_discounts = GetElement<KTUIButton>("button_daily_discounts");
    button_add_gold = GetElement<KTUIButton>("widget_right_top/button_add_gold");
    button_season = GetElement<KTUIButton>("widget_mid_top/button_season");
    image_task_icon = GetElement<engine::Image>(row + "button_task/image_task_icon");
    image_task_lock = GetElement<engine::Image>(row + "button_task/image_task_lock");
    image_pass_icon = GetElement<engine::Image>(row + "button_pass/image_pass_icon");
    image_pass_lock = GetElement<engine::Image>(row + "button_pass/image_pass_lock");
    text_gold_top = GetElement<engine::TextGraphic>("widget_right_top/text_gold_top");
    text_nos_top = GetElement<engine::TextGraphic>("widget_right_top/text_nos_top");
    text_shield_top = GetElement<engine::TextGraphic>("widget_right_top/text_shield_top");
    text_booster_time = GetElement<engine::TextGraphic>("button_boosters_sale/text_booster_time");
    tmp_season_process = GetElement<engine::RichText>("widget_mid_top/button_season/tmp_season_process");
    text_level_name = GetElement<engine::TextGraphic>("widget_mid_top/text_level_name");
    // Both animations sit on the same object, one for its movement and one for its alpha, and are
    // started and stopped as a pair.
    TipAnim = GetElement<MonoUIGetInAndOut>("image_tip_background");
    TipAlphaAnim = GetElement<MonoUIAnimCanvasGroupFade>("image_tip_background");
    tmp_season_version = GetElement<engine::RichText>("widget_mid_top/button_season/horizontal/tmp_season_version");
    tmp_boosters_title = GetElement<engine::RichText>("button_boosters_sale/tmp_boosters_title");
    tmp_boosters_offer_title = GetElement<engine::RichText>("button_boosters_sale/tmp_boosters_offer_title");
    horizontalLayoutGroup = GetElement<engine::HorizontalLayoutGroup>("widget_mid_top/button_season/horizontal");
    tweenList.clear();
    // The next hold on the touch pad begins the race.
    BikeControlManager::I()->isCallBeginByDragToMove = false;
}

// The same list adds the listeners in RegisterEvent and removes them in CleanUp, so the two cannot
// drift apart.
void ViewMain::ChangeEvents(bool add) {
    EventCenter::ChangeListener(add, EventCode::Item_GoldChange, {this, &ViewMain::OnGoldChange});
    EventCenter::ChangeListener(add, EventCode::Item_NosChange, {this, &ViewMain::OnNosChange});
    EventCenter::ChangeListener(add, EventCode::Item_ShieldChange, {this, &ViewMain::OnShieldChange});
    EventCenter::ChangeListener(add, EventCode::Il8n_Change, {this, &ViewMain::OnIl8nChange});
    EventCenter::ChangeListener(add, EventCode::Pass_Changed, {this, &ViewMain::OnPassChange});
    EventCenter::ChangeListener(add, EventCode::ShowAnim_Before, {this, &ViewMain::OnShowAndAnimBefore});
    EventCenter::ChangeListener(add, EventCode::HideAnim_Before, {this, &ViewMain::OnHideAndAnimBefore});
}

void ViewMain::RegisterEvent() {
    // From now on payment results are handled at once instead of being queued.
    if (Frame* frame = Frame::Running()) frame->isInitFinish = true;
    ChangeEvents(true);
    const std::string row = "widget_bot/horizontalGroup/";
    SetIl8nText(row + "button_garage/tmp_garage", "车库");
    SetIl8nText(row + "button_pass/tmp_pass", "通行证");
    SetIl8nText(row + "button_shop/tmp_shop", "商城");
    SetIl8nText(row + "button_task/tmp_task", "任务");
    if (text_hold_to_ride) SetIl8nText(*text_hold_to_ride, "按住开始驾驶");
    SetIl8nText(*tmp_boosters_title, "加速");
    SetIl8nText(*tmp_season_version, "赛季");
    SetIl8nText(*tmp_boosters_offer_title, "礼包");

    // Each button bound through this helper gets the same 0.2 s click gap.
    auto bind = [](const engine::Ref<KTUIButton>& button, std::function<void()> action) {
        button->SetBlockClickTimeGap(0.2f).AddListener(std::move(action));
    };
    bind(button_garage, [this] { OnClickGarage(); });
    bind(button_pass, [this] { OnClickPass(); });
    bind(button_shop, [this] { OnClickShop(); });
    // The plus button beside the gold leads to the shop and goes through the same lock check.
    bind(button_add_gold, [this] { OnClickShop(); });
    bind(button_task, [this] { OnClickTask(); });
    // The season button skips the lock check of OnClickPass, because DrawView hides it while the
    // pass is locked or payment is closed.
    bind(button_season, [this] { JumpToPass(); });
    bind(button_setting, [this] { OnClickSetting(); });
    bind(button_ad, [this] { OnClickNoLogic(); });
    bind(button_daily_discounts, [this] { OnClickNoLogic(); });
    InitAnim();
    MyAdsManager* ads = MyAdsManager::Instance();
    // The banner is requested only when one is at hand; nothing here tries again later.
    if (ads->HasBanner()) ads->ShowBanner(BannerType::Bottom);
}

// The order matters: the unlock levels have to be read before InitRedDot, which compares the level
// count with them, and the first-level hiding comes after the buttons have been set.
void ViewMain::DrawView() {
    GameManager* game = GameManager::Instance();
    const int total = game->totalLevelCount();
    const Frame* frame = Frame::Running();
    // Without a running Frame payment counts as open.
    const bool closePay = frame && frame->isClosePAY;
    UnlockShopLevel = UnlockLevel(ModuleUnlockByLevelEnum::Shop);
    UnlockPassLevel = UnlockLevel(ModuleUnlockByLevelEnum::Pass);
    // With payment closed the shop, pass and season buttons disappear altogether, so their lock
    // images are not updated.
    if (closePay) {
        SetShown(button_shop.get(), false);
        SetShown(button_pass.get(), false);
        SetShown(button_season.get(), false);
    } else {
        // The module opens on reaching its level: with an unlock level of 5, a total of 4 is
        // locked and 5 is open.
        const bool passLocked = total < UnlockPassLevel;
        SetLocked(image_pass_icon.get(), image_pass_lock.get(), passLocked, false);
        // Hiding the button while the pass is locked is what allows its click handler to go
        // without a check.
        SetShown(button_season.get(), !passLocked);
        if (passLocked && redDotArray.size() > 1) SetShown(redDotArray[1], false);
        SetLocked(image_shop_icon.get(), image_shop_lock.get(), total < UnlockShopLevel, false);
    }
    game->SetRootState(true, false, false);

    // The tip starts hidden and comes in; the guide hints that would take its place come with the guides.
    if (TipAnim) TipAnim->DoGetOutImmediately();
    if (TipAlphaAnim) TipAlphaAnim->DoGetOutImmediately();
    TipGetIn();

    // The tip has just been started, so the flag is cleared to keep the show event from starting
    // it a second time.
    isHide = false;
    DrawCounters();
    DrawLevelName();

    UnlockGarageLevel = UnlockLevel(ModuleUnlockByLevelEnum::Garage);
    UnlockDailyTaskLevel = UnlockLevel(ModuleUnlockByLevelEnum::DailyTask);
    // Tasks and garage also tint their icons, unlike pass and shop above, whose icons keep their
    // own colour.
    SetLocked(image_task_icon.get(), image_task_lock.get(), total < UnlockDailyTaskLevel, true);
    SetLocked(image_garage_icon.get(), image_garage_lock.get(), total < UnlockGarageLevel, true);

    SoundManager::Instance()->AudioSwitch("bgm_normal", false);
    // No booster offer is shown until the offer scheduler puts one on show.
    SetShown(button_boosters_sale.get(), false);
    InitRedDot();
    // The handler is called directly to draw the first season progress; it ignores both arguments,
    // so empty ones will do.
    OnPassChange({}, EventCenter::EmptyArgs());

    // At a total of 1 the settings button, the bottom row and the counters are hidden, whatever
    // the steps above decided for the buttons inside them.
    if (total == 1) {
        SetShown(button_setting.get(), false);
        SetShown(widget_bot, false);
        SetShown(widget_right_top, false);
    }
    QueuedPurchaseGrant::HandOn();
}

void ViewMain::OnShow() {
    AbsViewBase::OnShow();
    if (uiManager) uiManager->WatchInters();
    CheckPopUp();
    MyUploadManager::Instance()->DoEventTlm(UploadEventTlmEnum::UE, "view_show", ViewShow);
    ShopManager* shop = ShopManager::Instance();
    shop->CheckUnlockPackage();
    // Both variables are there because the shop calls take them as arguments; their values are not
    // used afterwards.
    ShopPackageSave* save = nullptr;
    bool popped = false;
    shop->OnSignUp(false, save, popped);
    if (ItemManager::Instance()->NOS == 0) shop->OnNOSNotEnough(false, save);
}

void ViewMain::CheckPopUp() {
    // Picking a sale marks it seen, so while its pop-up is not built no first sale is used up unseen.
    if (!ViewScreens::HasScreen(ViewCode::SaleNosAndShield)) return;
    SalePopupWindowManager* sale = SalePopupWindowManager::Instance();
    // The sign carries the kind of sale: 1 is a NOS sale and another positive value a shield sale,
    // -1 and -2 are the first sales of NOS and shield, and 0 adds nothing.
    const int due = sale->CheckSaleNosOrShield();
    if (due > 0) sale->AddToTop(due == 1 ? PopUpTypeEnum::NosSale : PopUpTypeEnum::ShieldSale);
    if (due < 0) {
        // Early levels may give the first sale away instead of showing it.
        const int skip = MyCloudControlManager::Instance()->skipNosAndSheldPopUp;
        // A setting of 0 switches the giveaway off. Otherwise it applies up to a level count of
        // skip + 1, so a setting of 3 covers counts up to 4.
        if (skip != 0 && GameManager::Instance()->levelCount() <= skip + 1) {
            ItemManager* items = ItemManager::Instance();
            if (due == -2) {
                items->AddShield(1, true, "促销弹窗");
                // The gift takes the place of the pop-up, so the first sale is marked as shown
                // here; otherwise it would come due again on a later visit.
                sale->SetIsFirstShowShield();
            } else {
                items->AddNOS(1, true, "促销弹窗");
                sale->SetIsFirstShowNos();
            }
            // Leaves before RequestPop, so the visit that hands out a gift asks for no pop-up.
            return;
        }
        sale->AddToTop(due == -1 ? PopUpTypeEnum::NosFirstSale : PopUpTypeEnum::ShieldFirstSale);
    }
    bool isPop = false;
    // Asked even when nothing was added just now, so a pop-up queued earlier can still get its
    // turn. The answer is not used.
    sale->RequestPop(isPop);
}

// Icon and lock take turns: exactly one of them is active when both exist, and either may be
// missing. The tint is written in both directions, so unlocking brings the icon back to white
// after an earlier grey; with tint off the colour is not touched.
void ViewMain::SetLocked(engine::Image* icon, engine::Image* lock, bool locked, bool tint) {
    if (icon) {
        if (tint) icon->color = locked ? TotalExtend::HexToColor("6F6F6F") : engine::Color::white();
        icon->gameObject()->SetActive(!locked);
    }
    if (lock) lock->gameObject()->SetActive(locked);
}

// Fills the three counters at once for a fresh draw; later changes arrive one by one through the
// item events.
void ViewMain::DrawCounters() {
    ItemManager* items = ItemManager::Instance();
    text_gold_top->text = std::to_string(items->Gold);
    text_nos_top->text = std::to_string(items->NOS);
    text_shield_top->text = std::to_string(items->Shield);
}

// These texts are built here with their values instead of being bound like the captions in
// RegisterEvent, so OnIl8nChange has to call this again when the language changes.
void ViewMain::DrawLevelName() {
    // Kept with its {0} unfilled, because each locked button puts in its own level when the toast
    // is shown.
    unlockFloatTextIl8n = Localised(UnlockToastText);
    // The level count with the boss rounds.
    text_level_name->text = Localised("关卡 {0}", {std::to_string(GameManager::Instance()->totalLevelCount())});
    // The layout is rebuilt 0.1 s later, when the screen may already be gone. The action therefore
    // captures a reference to the group that it can test, and not the view.
    engine::Ref<engine::HorizontalLayoutGroup> group = horizontalLayoutGroup;
    MonoAssist::Instance()->AddOneTimeAction(0.1f, [group] {
        if (group) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*group->rectTransform());
    });
}

void ViewMain::InitRedDot() {
    RedDotManager* dots = RedDotManager::Instance();
    // The pass and task dots are recomputed first, so that the HasDot calls below see the current
    // state.
    dots->CheckPassRedDot();
    dots->CheckDailyTaskDot();
    const int total = GameManager::Instance()->totalLevelCount();
    // Objects: 0 shop, 1 pass, 2 season, 3 garage, 4 tasks; the season button shares the pass dot.
    const bool shown[] = {dots->HasDot(RedDot::Shop), dots->HasDot(RedDot::Pass) && total >= UnlockPassLevel,
                          dots->HasDot(RedDot::Pass), dots->HasDot(RedDot::Garage),
                          dots->HasDot(RedDot::DailyTask) && total >= UnlockDailyTaskLevel};
    // Stops at the shorter of the two lists, so a template with fewer dot objects is accepted and
    // extra ones are left alone.
    for (std::size_t i = 0; i < redDotArray.size() && i < std::size(shown); ++i) SetShown(redDotArray[i], shown[i]);
}

void ViewMain::OnGoldChange(const std::any&, const KTEventArgs&) {
    text_gold_top->text = std::to_string(ItemManager::Instance()->Gold);
}

void ViewMain::OnNosChange(const std::any&, const KTEventArgs&) {
    text_nos_top->text = std::to_string(ItemManager::Instance()->NOS);
}

void ViewMain::OnShieldChange(const std::any&, const KTEventArgs&) {
    const int shield = ItemManager::Instance()->Shield;
    text_shield_top->text = std::to_string(shield);
    // At zero only the text changes; a shield effect already switched on is not switched off here.
    if (shield <= 0) return;
    // Before the first race there is no waiting vehicle to dress.
    const auto& cars = GameManager::Instance()->CurrentCarList;
    // Shows the shield on the vehicle in slot 0 as soon as one is owned, for instance after a
    // purchase on this screen.
    if (!cars.empty() && cars[0] && cars[0]->Shield) cars[0]->Shield->SetActive(true);
}

void ViewMain::OnIl8nChange(const std::any&, const KTEventArgs&) { DrawLevelName(); }

void ViewMain::OnPassChange(const std::any&, const KTEventArgs&) {
    PassManager* pass = PassManager::Instance();
    const PassConfig* config = pass->currentConfig();
    // Without a running pass or its save the old text stays.
    if (!config || !pass->currentPassSave) return;
    const PassSave& save = *pass->currentPassSave;
    const auto& levels = config->passLevelList;
    // UnlockLevel is used below as an index to the next level's entry, so it has to be smaller
    // than the list size. In a list of 30, level 29 still reads the last entry and level 30 shows
    // Max.
    if (save.UnlockLevel >= static_cast<int>(levels.size())) {
        tmp_season_process->text = "<color=yellow>Max</color>";
        return;
    }
    // With 20 points and a next level that asks for 100, this reads 20/100, the first number in
    // yellow.
    tmp_season_process->text = Il8nManager::Format(
        "<color=yellow>{0}</color>/{1}",
        {std::to_string(save.currentEXP), std::to_string(levels[static_cast<std::size_t>(save.UnlockLevel)].ExpRequest)});
}

void ViewMain::OnShowAndAnimBefore(const std::any&, const KTEventArgs& args) {
    const std::string* path = args.TryGet<std::string>();
    // The event carries the path of the view concerned and may be about another one, so anything
    // but this screen's own path is ignored.
    if (!path || *path != ViewCode_->Path) return;
    // The tip comes in only on a return after OnHide. The red dots below are refreshed either way,
    // since a visit to another screen may have changed them.
    if (isHide) {
        isHide = false;
        TipGetIn();
    }
    InitRedDot();
}

// Sends the tip out before the screen's own hide animation. The flag is left to OnHide, so a hide
// that has only been announced does not count as one.
void ViewMain::OnHideAndAnimBefore(const std::any&, const KTEventArgs& args) {
    const std::string* path = args.TryGet<std::string>();
    if (path && *path == ViewCode_->Path) TipGetOut();
}

void ViewMain::OnHide() {
    AbsViewBase::OnHide();
    // Tells the next show event that the tip has to come in again.
    isHide = true;
}

void ViewMain::TipGetIn() {
    if (TipAnim) TipAnim->DoGetIn({});
    if (TipAlphaAnim) TipAlphaAnim->DoGetIn({});
}

void ViewMain::TipGetOut() {
    if (TipAnim) TipAnim->DoGetOut({});
    if (TipAlphaAnim) TipAlphaAnim->DoGetOut({});
}

void ViewMain::SetImageTipBackground(bool isShow) { SetShown(image_tip_background, isShow); }

void ViewMain::ButtonAnalytics(const char* label) {
    MyUploadManager::Instance()->DoEventMultipleTlm(UploadEventTlmEnum::UE, {"button", label, "view_show", ViewShow});
}

void ViewMain::OpenModule(const ViewCode& code) { ViewOpenCommand::Create(code, {}).Execute(); }

void ViewMain::ShowUnlockToast(int level) const {
    // With no toast manager the click simply has no visible answer.
    if (MyFloatTextManager* toast = MyFloatTextManager::Instance())
        toast->ShowFloatText(Il8nManager::Format(unlockFloatTextIl8n, {std::to_string(level)}));
}

void ViewMain::OnClickGarage() {
    if (Locked(image_garage_lock.get())) {
        // The text names the level to be finished, one below the unlock level: if the garage opens
        // at a count of 5, the toast says 4.
        ShowUnlockToast(UnlockGarageLevel - 1);
        return;
    }
    RedDotManager* dots = RedDotManager::Instance();
    // The garage dot is taken down on the first opening, and clickGarage keeps later clicks from
    // removing it again.
    if (dots->HasDot(RedDot::Garage) && !dots->clickGarage) {
        dots->clickGarage = true;
        dots->RemoveDot(RedDot::Garage);
    }
    ButtonAnalytics("点击车库");
    TipGetOut();
    OpenModule(ViewCode::Garage);
}

void ViewMain::OnClickPass() {
    if (Locked(image_pass_lock.get())) {
        ShowUnlockToast(UnlockPassLevel);
        return;
    }
    // From here the pass button and the season button share one path, so the analytics event is
    // sent in one place for both.
    JumpToPass();
}

void ViewMain::JumpToPass() {
    ButtonAnalytics("点击通行证");
    TipGetOut();
    OpenModule(ViewCode::Pass);
}

// The lock image and the opening follow the same count (boss rounds included), so a shop that looks open
// opens.
void ViewMain::OnClickShop() {
    // Sent before the lock check, so clicks on a locked shop are counted too, unlike those on a
    // locked garage, pass or task button.
    ButtonAnalytics("点击商城");
    if (Locked(image_shop_lock.get())) {
        ShowUnlockToast(UnlockShopLevel - 1);
        return;
    }
    // Opening the shop clears its dot; a locked click returns above and leaves it in place.
    RedDotManager::Instance()->RemoveDot(RedDot::Shop);
    TipGetOut();
    OpenModule(ViewCode::Shop);
}

void ViewMain::OnClickTask() {
    if (Locked(image_task_lock.get())) {
        ShowUnlockToast(UnlockDailyTaskLevel);
        return;
    }
    ButtonAnalytics("点击任务");
    TipGetOut();
    OpenModule(ViewCode::DailyTask);
}

void ViewMain::OnClickSetting() {
    ButtonAnalytics("点击设置");
    // Settings open with SetCloseLast(false) and without this screen's exit animation, so the tip
    // is not sent out here as it is for the other modules.
    ViewOpenCommand::Create(ViewCode::Setting, {})
        .SetIsNeedGrabScreenBlur(true)
        .SetIsNeedLastGetOutAnim(false)
        .SetCloseLast(false)
        .Execute();
}

// Shared by the advert and daily discount buttons, which answer with a toast and open nothing.
void ViewMain::OnClickNoLogic() {
    if (MyFloatTextManager* toast = MyFloatTextManager::Instance()) toast->ShowFloatText("暂无此逻辑");
}

void ViewMain::InitAnim() {
    if (image_light) {
        auto* rect = image_light->rectTransform();
        // The sideways sweep is a tween of its own, one second each way, and runs beside the pulse
        // sequence below.
        tweenList.push_back(engine::DOAnchorPosX(*rect, -199, 1)
                                .SetEase(engine::Ease::InOutSine)
                                .SetLoops(-1, engine::LoopType::Yoyo));
        // The pulse of the text is built only together with the light, so without the light image
        // the text stays still as well.
        sequence2 = engine::Tweens::Sequence().SetTarget(*gameObject());
        if (text_hold_to_ride) {
            sequence2.Append(engine::DOScale(*text_hold_to_ride->transform(), 1.2f, 0.5f).SetEase(engine::Ease::InSine))
                .Append(engine::DOScale(*text_hold_to_ride->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutSine));
        }
        // The light is placed by Insert at 0 and 0.5 s, not appended, so it grows and shrinks in
        // step with the text. One round lasts a second with or without the text.
        sequence2.Insert(0, engine::DOSizeDelta(*rect, {562.4855f, 480.1f}, 0.5f).SetEase(engine::Ease::InSine))
            .Insert(0.5f, engine::DOSizeDelta(*rect, {362.4855f, 232.6779f}, 0.5f).SetEase(engine::Ease::OutSine))
            .SetLoops(-1, engine::LoopType::Restart);
    }
    // The same three-step wave as on the race screen, with delays of 0, 0.1 and 0.2 s; a missing
    // alpha entry means fully opaque.
    for (std::size_t i = 0; i < 3; ++i) {
        const float alpha = i < alphaArray.size() ? alphaArray[i] : 1.0f;
        for (auto* arrows : {&arrowLeftArray, &arrowRightArray}) {
            if (i >= arrows->size() || !(*arrows)[i]) continue;
            engine::Image& arrow = *(*arrows)[i];
            // Starts from transparent, because the yoyo returns to whatever alpha the arrow had at
            // the start.
            arrow.color = TotalExtend::Color_White_alpha_0();
            tweenList.push_back(engine::DOFade(arrow, alpha, 0.4f)
                                    .SetEase(engine::Ease::InOutSine)
                                    .SetLoops(-1, engine::LoopType::Yoyo)
                                    .SetDelay(0.1f * static_cast<float>(i)));
        }
    }
}

void ViewMain::CleanUp() {
    ChangeEvents(false);
    if (TipAnim) TipAnim->KillAnim();
    if (TipAlphaAnim) TipAlphaAnim->KillAnim();
    // The pulse is not in tweenList, so it needs its own kill. Like the tweens in that list it
    // loops without end and would otherwise keep working on widgets of a closed screen.
    sequence2.Kill();
    for (engine::TweenHandle& tween : tweenList) tween.Kill();
    tweenList.clear();
}
