/*
 * Draws five rungs of the boss ladder, plays the step from the boss just passed to the next one,
 * then hands over to an upgrade or offer screen or to the next level. DrawView fills cellList in
 * round order, and DoMove, started from OnShow, picks its rungs by index and so relies on that
 * order. Input stays blocked while DoMove runs; the continue button appears only after the boss
 * cycle has moved on.
 */
#include "game/race/views/ViewBossList.h"

#include <string>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/views/BossListCell.h"
#include "game/race/views/ViewScreens.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/UVImage.h"
#include "game/ui/widgets/KTUIButton.h"

void ViewBossList::InitViewElement() {
    button_tap_to_continue = GetElement<KTUIButton>("button_tap_to_continue");
    if (tmp_tab_to_continue) SetIl8nText(*tmp_tab_to_continue, "点击继续");
}

void ViewBossList::RegisterEvent() {
    // Hidden at the first tap, so taps in quick succession go on once.
    button_tap_to_continue->clickCallBack = [this] {
        if (!button_tap_to_continue->gameObject()->activeSelf()) return;
        button_tap_to_continue->gameObject()->SetActive(false);
        NextView();
    };
}

void ViewBossList::DrawView() {
    BossManager* boss = BossManager::Instance();
    // With bossRound at 4 this draws rounds 3 to 7, so cellList[0] is round 3 and cellList[1] is
    // the current round 4.
    for (int round = boss->bossRound - 1; round <= boss->bossRound + 3; ++round) {
        engine::GameObject* rung = engine::Instantiate(*cell_boss->gameObject(), viewPort.get());
        rung->name = cell_boss->gameObject()->name + "_" + std::to_string(round);
        rung->SetActive(true);
        auto* cell = rung->GetComponent<BossListCell>();
        cell->Init(boss->GetBossConfigByRound(round), round);
        cellList.push_back(engine::Ref<BossListCell>(cell));
    }
    if (uvImage) uvImage->SetSpeed(-0.05f, -0.05f);
    PlayTitleAnim();
}

void ViewBossList::PlayTitleAnim() {
    ViewScreens::PlayTitleAnim(rect_title.get(), rect_ori_title.get(), rect_target_title.get());
}

void ViewBossList::OnShow() {
    AbsViewBase::OnShow();
    // The button's callback ignores clicks while the button is inactive, so hiding it here also
    // keeps NextView from running early.
    button_tap_to_continue->gameObject()->SetActive(false);
    SetBlock(true);
    StartCoroutine(DoMove());
    MyUploadManager::Instance()->DoEventTlm(UploadEventTlmEnum::UE, "view_show", "boss列表界面");
    uiManager->WatchInters();
}

// The rungs are drawn from the state before the cycle moves on: rung 1 is the boss just passed, rung 2 the next.
engine::Task<> ViewBossList::DoMove() {
    co_await engine::WaitForSeconds(0.5f);
    if (cellList.size() < 3) co_return;
    cellList[0]->BecomeDefeat(false);
    cellList[1]->BecomeDefeat(true);
    co_await engine::WaitForSeconds(0.9f);
    // The scroll lasts as long as the wait after it, so the next rung lights up when the ladder
    // comes to rest; change both times together.
    engine::DOAnchorPosY(*viewPort, 411, 0.6f).SetEase(engine::Ease::InOutSine).SetLink(*viewPort->gameObject());
    co_await engine::WaitForSeconds(0.6f);
    cellList[2]->BecomeCurrent();
    co_await engine::WaitForSeconds(2.25f);
    cellList[2]->DoLoopArrow();
    // Runs before the button is shown, so NextView cannot start while the cycle still stands on
    // the passed boss.
    BossManager::Instance()->NextBoss();
    co_await engine::WaitForSeconds(0.5f);
    SetBlock(false);
    button_tap_to_continue->gameObject()->SetActive(true);
}

void ViewBossList::NextView() {
    GameManager::Instance()->SetRootState(false, false, true);
    // If an upgrade or offer screen opened, it takes over from here; loading the level as well
    // would pull the player past it.
    if (ViewScreens::OpenUpgradeOrOffer()) return;
    ViewScreens::LoadNextLevel(true);
}

void ViewBossList::CleanUp() {}
