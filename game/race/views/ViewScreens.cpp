/*
 * Decides which screen follows a finished level and opens it through ViewOpenCommand. HasScreen
 * guards the reward, offer and upgrade screens, and its answer travels back as a bool, so that a
 * caller can pay the reward itself or load the next level instead. LoadNextLevel opens Loading
 * without that check. The functions keep no state of their own and read the managers at each call.
 */
#include "game/race/views/ViewScreens.h"


#include "engine/assets/Addressables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/Frame.h"
#include "game/garage/GarageManager.h"
#include "game/race/GameManager.h"
#include "game/shop/ItemManager.h"
#include "game/ui/ViewCode.h"
#include "game/ui/ViewOpenCommand.h"

namespace ViewScreens {

// The seed is one of 1000 values, 0 to 999, so two calls within the same millisecond give the same
// scatter.
unsigned ScatterSeed() { return static_cast<unsigned>(engine::DateTime::Now().Millisecond()); }

bool IsClosePay() {
    const Frame* frame = Frame::Running();
    return frame && frame->isClosePAY;
}

bool HasScreen(const ViewCode& viewCode) {
    // Screens marked IsResources are not looked up in the catalogue and count as present.
    if (viewCode.IsResources) return true;
    if (engine::Addressables::Catalog().Find(viewCode.Path)) return true;
    engine::Log::WarningF("UI: screen {0} is not built yet; going on without it", viewCode.Path);
    return false;
}

bool OpenRewardScreen(const ViewCode& viewCode, std::any data) {
    if (!HasScreen(viewCode)) return false;
    ViewOpenCommand::Create(viewCode, std::move(data)).Execute();
    return true;
}

void LoadNextLevel(bool isCloseLast) {
    GameManager* game = GameManager::Instance();
    ViewOpenCommand::Create(ViewCode::Loading, game->levelLoadingData)
        .SetCloseLast(isCloseLast)
        .SetNeedGetInAnim(true,
                          [](AbsViewBase*) {
                              GameManager::Instance()->SetRootState(true, false, false);
                              EventCenter::SendEvent(nullptr, EventCode::Asset_ReleaseCurrentLevel);
                          },
                          false)
        .Execute();
}

bool OpenUpgradeOrOffer() {
    const auto& owned = ItemManager::Instance()->OwnItemHashSet();
    // Owning either of the two items is enough to end the offer; a vehicle with three stars then
    // gets the upgrade screens like any other.
    const bool offer = GarageManager::Instance()->currentSelectData.StarLv == 3 && !owned.contains(2000002) &&
                       !owned.contains(2000003);
    if (offer) {
        if (!HasScreen(ViewCode::BuyMotor)) return false;
        ViewOpenCommand::Create(ViewCode::BuyMotor, {}).SetCloseLast(true).Execute();
        return true;
    }
    // Both templates are checked before either screen opens, so a false answer leaves nothing half
    // open.
    if (!HasScreen(ViewCode::UpGradeCar) || !HasScreen(ViewCode::UpgradeCarAttribute)) return false;
    ViewOpenCommand::Create(ViewCode::UpGradeCar, true).SetCloseLast(true).Execute();
    // Opened second, on top of UpGradeCar, and without that screen's exit animation so that it
    // stays in view beneath.
    ViewOpenCommand::Create(ViewCode::UpgradeCarAttribute, true).SetIsNeedLastGetOutAnim(false).Execute();
    return true;
}

engine::TweenHandle PlayTitleAnim(engine::RectTransform* title, engine::RectTransform* from, engine::RectTransform* to) {
    if (!title || !from || !to) return {};
    title->SetAnchoredPosition(from->anchoredPosition());
    // Linear easing keeps the speed even, and -1 loops means without end. The link ends the tween
    // with the title's object, so the caller need not keep the handle for that.
    return engine::DOAnchorPos(*title, to->anchoredPosition(), 10)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(*title->gameObject());
}

}  // namespace ViewScreens
