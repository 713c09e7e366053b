#include "game/race/views/ViewBossLevelLose.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/race/views/ViewScreens.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/shop/ItemManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/UVImage.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/ui/widgets/KTUIButton.h"

void ViewBossLevelLose::InitViewElement() {
    button_retry = GetElement<KTUIButton>("button_retry");
    button_skip = GetElement<KTUIButton>("button_skip");
    text_gold_top = GetElement<engine::Text>("text_gold_top");
    tmp_skip = GetElement<engine::RichText>("button_skip/tmp_skip");
    tmp_retry = GetElement<engine::RichText>("button_retry/tmp_retry");
}

void ViewBossLevelLose::RegisterEvent() {
    button_retry->clickCallBack = [this] { OnClickRetry(); };
    button_skip->clickCallBack = [this] { OnClickSkip(); };
}

void ViewBossLevelLose::DrawView() {
    text_gold_top->text = std::to_string(ItemManager::Instance()->Gold);
    tmp_skip->text = Il8nManager::Instance()->GetIl8nString("跳过");
    tmp_retry->text = Il8nManager::Instance()->GetIl8nString("重试");
    MyUploadManager::Instance()->DoEventTlm(UploadEventTlmEnum::UE, "view_show", "boss失败界面");
    for (engine::RectTransform* ray : {rectTransform_image_glow_light_blue.get(), rectTransform_image_glow_light_yellow.get()}) {
        if (!ray) continue;
        ray->SetAnchoredPosition({-80, ray->anchoredPosition().y});
        engine::DOAnchorPosX(*ray, 500, 2).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart).SetLink(*ray->gameObject());
    }
    if (uvImage) uvImage->SetSpeed(0.05f, 0.05f);
    PlayTitleAnim();
}

void ViewBossLevelLose::PlayTitleAnim() {
    ViewScreens::PlayTitleAnim(rect_title.get(), rect_ori_title.get(), rect_target_title.get());
}

void ViewBossLevelLose::OnShow() {
    AbsViewBase::OnShow();
    uiManager->WatchInters();
}

// The ladder closes this screen, as it closes the win screen: left open under it, the screen stayed in the
// list, and a later lost boss showed it again in its old place below the race touch pad, out of the finger's
// reach.
void ViewBossLevelLose::OnClickSkip() {
    ViewOpenCommand::Create(ViewCode::BossList, {}).SetCloseLast(true).Execute();
    MyUploadManager::Instance()->DoEventMultipleTlm(UploadEventTlmEnum::UE,
                                                    {"button", "boss失败_跳过", "view_show", "boss失败界面"});
}

// The boss level stays open, so the same boss loads again.
void ViewBossLevelLose::OnClickRetry() {
    ViewScreens::LoadNextLevel(true);
    MyUploadManager::Instance()->DoEventMultipleTlm(UploadEventTlmEnum::UE,
                                                    {"button", "boss失败_重试", "view_show", "boss失败界面"});
}

