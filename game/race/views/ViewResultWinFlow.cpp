// The result screen's showing (the interstitial chance, the start or resumption of the settlement), the
// backdrop that follows the other screens, the way on when the settlement ends, and the clean-up.
#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/race/BossManager.h"
#include "game/race/views/ViewResultWin.h"
#include "game/race/views/ViewScreens.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewCloseCommand.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/ui/anim/MonoUIAnimAlphaChange_Image.h"
#include "game/ui/anim/MonoUIGetInAndOut2.h"

// Runs both when the level is first won and when a reward screen closes on top of this view;
// isMidJumpOut tells the two apart. The paint and treasure steps set it and end without calling
// CallNext, so the call below is what resumes the chain.
void ViewResultWin::OnShow() {
    AbsViewBase::OnShow();
    uiManager->WatchInters();
    if (isMidJumpOut) {
        // Back from a reward screen: nothing is drawn or granted again, the chain goes on.
        isMidJumpOut = false;
        CallNext();
        return;
    }
    StartStep(0);
    engine::Ref<ViewResultWin> self(this);
    // The delayed action holds a Ref and tests it, because the view may be gone when the 0.2 s are
    // up.
    MonoAssist::Instance()->AddOneTimeAction(0.2f, [self] {
        if (self) self->PlayGoldParticle();
    });
}

engine::Task<> ViewResultWin::NextView() {
    co_await engine::Delay(100);
    GameManager::Instance()->SetRootState(false, false, true);
    const auto& unlock = SO_ModuleUnlockByLevel::Instance()->UnlockDic();
    auto upgrade = unlock.find(ModuleUnlockByLevelEnum::ResultCarUpGrade);
    // The unlock level itself counts: with an entry of 5, levelID 5 opens the upgrade and 4 does
    // not. Without an entry the upgrade stays closed.
    const bool upgradeOpen = upgrade != unlock.end() && winData.levelID >= upgrade->second;
    if (upgradeOpen) {
        AbsUIManagerBase* ui = uiManager;
        // Clicks are blocked before the new screens open. On success they are released 0.3 s after
        // the WatchInters callback; when nothing opened, the block is lifted right below. A new
        // way out of this branch must release it too.
        ui->SetADBlockClick(true);
        if (ViewScreens::OpenUpgradeOrOffer()) {
            engine::Ref<AbsUIManagerBase> manager(ui);
            MyAdsManager::Instance()->WatchInters("Launcher", [manager] {
                MonoAssist::Instance()->AddOneTimeAction(0.3f, [manager] {
                    if (manager) manager->SetADBlockClick(false);
                });
            });
            co_return;
        }
        ui->SetADBlockClick(false);
    }
    ViewCloseCommand::Create(*ViewCode_, false, true).Execute();
    BossManager* boss = BossManager::Instance();
    if (boss->isOpenBossLevel && boss->isNeedBossEnterAnimBeforeViewMain) {
        // A due boss preview takes the place of loading the next level here, so the coroutine ends
        // without reaching LoadNextLevel.
        ViewOpenCommand::Create(ViewCode::BossPreview, {}).SetIsNeedLastGetOutAnim(false).Execute();
        co_return;
    }
    ViewScreens::LoadNextLevel(false);
}

void ViewResultWin::BackAnimAlphaIn(const std::any&, const KTEventArgs&) {
    if (!anim_Background) return;
    // The backdrop is first put in its hidden state without animation, so that the fade-in starts
    // from there whatever it was doing before.
    anim_Background->DoGetOutImmediately();
    anim_Background->DoGetIn({});
}

void ViewResultWin::BackAnimAlphaOut(const std::any&, const KTEventArgs&) {
    if (anim_Background) anim_Background->DoGetOut({});
}

void ViewResultWin::CleanUp() {
    // Stops whatever the settlement may still have running: waiting coroutines, panel animations
    // and tweens. tween_gold and scaleTweener have handles of their own outside the loop over
    // tweenList, so they are killed separately.
    settleActionList.clear();
    StopAllCoroutines();
    for (MonoUIGetInAndOut2* panel : {anim_boss_process_background.get(), anim_paint_background.get(),
                                      anim_pass_background.get(), anim_three_treasure_background.get(),
                                      anim_gold_background.get()})
        if (panel) panel->KillAnim();
    if (anim_Background) anim_Background->KillAnim();
    for (engine::TweenHandle& tween : tweenList) tween.Kill();
    tweenList.clear();
    tween_gold.Kill();
    scaleTweener.Kill();
    GameManager::Instance()->DestroyEndCamera();
    EventCenter::RemoveListener(EventCode::ShowAnim_Before, EventHandler(this, &ViewResultWin::BackAnimAlphaIn));
    EventCenter::RemoveListener(EventCode::HideAnim_Before, EventHandler(this, &ViewResultWin::BackAnimAlphaOut));
}
