/*
 * Keeps the open screens in viewList, the back entry on top, and runs opening and closing as
 * coroutines. Opening finds or loads a template, may hide the top screen, then repaints a screen
 * that is already open or instantiates a new one. Closing hides a screen, may destroy it and may
 * show the one below. Both suspend during animations, so the list is pruned and looked up again
 * afterwards. Flags in blockDic hold clicks back while screens move, and the banner code reserves
 * a strip under the view root. Init must run first, because it creates these layers.
 */
#include "game/ui/AbsUIManagerBase.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/camera/Camera.h"
#include "engine/core/Awaitables.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/widgets/Button.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/ui/NoOverDrawImage.h"
#include "game/ui/toast/MyFloatTextManager.h"
#include "game/vehicle/DragToMoveCar.h"

namespace {

// With the anchors on opposite corners, the offsets are measured from the parent's edges: zeros
// fill the parent exactly, while (-100, -100) and (100, 100) reach 100 units past it on each side.
void Stretch(engine::RectTransform& rect, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    rect.SetLocalScale(engine::Vector3::one());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

}  // namespace

void AbsUIManagerBase::Init() {
    SetInstance(this);
    canvas = GetComponent<engine::Canvas>();
    selfCanvasScaler = GetComponent<engine::CanvasScaler>();
    selfRect = dynamic_cast<engine::RectTransform*>(transform());

    viewRoot = engine::RectTransform::Create("ViewRoot", transform());
    Stretch(*viewRoot, {0, 0}, {0, 0});
    // Cloned while the view root is still empty, so the copy takes over its stretch but no
    // children. The touch pad is moved in only afterwards.
    currencyEffectRoot = engine::Instantiate(*viewRoot->gameObject(), transform())->GetComponent<engine::RectTransform>();
    currencyEffectRoot->gameObject()->name = "currencyEffectRoot";
    if (carController) carController->transform()->SetParent(viewRoot, false);

    bannerBackground = engine::RectTransform::Create("bannerBackground", transform());
    auto* banner = bannerBackground->gameObject()->AddComponent<engine::Image>();
    banner->sprite = engine::Resources::Load<engine::Sprite>("View/ViewLoading/NewLoading/banner");
    banner->color = engine::Color(0, 0, 0, 0);
    bannerBackground->SetLocalScale(engine::Vector3::one());
    bannerBackground->SetPivot({0.5f, 0});
    // Anchored along the bottom edge with no height of its own, so offsetMax.y is the banner's
    // height. BannerHeight relies on this.
    bannerBackground->SetAnchors({0, 0}, {1, 0});
    bannerBackground->SetAnchoredPosition({0, 0});
    bannerBackground->SetOffsetMin({0, 0});
    bannerBackground->SetOffsetMax({0, 0});
    bannerBackground->gameObject()->layer = engine::LayerMask::NameToLayer("UI");
    auto* bannerCanvas = bannerBackground->gameObject()->AddComponent<engine::Canvas>();
    // With its own sorting, the banner is ordered by the layer and order below, not by its place
    // among the siblings.
    bannerCanvas->overrideSorting = true;
    bannerCanvas->sortingLayerName = "OverUI";
    bannerCanvas->sortingOrder = 51;
    // Each of these two calls moves its object to the front of the children, so the view root ends
    // up first and the banner second.
    bannerBackground->SetAsFirstSibling();
    viewRoot->SetAsFirstSibling();

    // An existing UIBlock is kept, so a second block is not stacked on it.
    if (!viewRoot->Find("UIBlock")) {
        blockUIClick = engine::RectTransform::Create("UIBlock", viewRoot);
        Stretch(*blockUIClick, {-100, -100}, {100, 100});
        blockUIClick->gameObject()->AddComponent<NoOverDrawImage>();
        blockDic.clear();
        // The copy inherits the oversized area of the first block. Its button lets a click lift
        // the advert block, so the player is not stuck if the advert callback does not arrive.
        adBlockClick = engine::Instantiate(*blockUIClick->gameObject(), viewRoot);
        adBlockClick->name = "adBlockClick";
        adBlockClick->AddComponent<engine::Button>()->onClick.AddListener([this] { SetADBlockClick(false); });
        adBlockClick->SetActive(false);
    }
    // OnDestroy removes the same object and method pair; the two must match or the listener would
    // outlive the manager.
    EventCenter::AddListener(EventCode::Ads_NoAD, EventHandler(this, &AbsUIManagerBase::OnNoAD));
    BannerLayout();
}

void AbsUIManagerBase::ExecuteCommand(const ViewOpenCommand& command) { OpenSequence(command).SetOwner(this); }

void AbsUIManagerBase::ExecuteCommand(const ViewCloseCommand& command) { CloseSequence(command).SetOwner(this); }

// The command is taken by value, so the coroutine keeps its own copy after the caller's object is
// gone. The same holds for CloseSequence.
engine::Task<> AbsUIManagerBase::OpenSequence(ViewOpenCommand command) {
    const ViewCode& code = *command.viewCode;
    // Leaves before the block is raised, so there is nothing to undo.
    if (ViewCode::Same(&code, &ViewCode::Shop) && Frame::Instance() && Frame::Instance()->isClosePAY) co_return;
    // From here on, each exit must lower this flag again. The failure paths do it themselves; on
    // success the screen's Show does it through OnShow.
    SetUIBlock(ViewCode::EMPTY, true);
    Prune();
    // The template is found before anything moves, so a screen that cannot be built leaves the others as
    // they were.
    engine::GameObject* prefab = FindView(code) ? nullptr : LoadTemplate(code);
    if (!FindView(code) && !prefab) {
        SetUIBlock(ViewCode::EMPTY, false);
        co_return;
    }
    engine::Ref<AbsViewBase> previous;
    // The top screen may be the requested one itself; it is then hidden and shown again.
    if (command.isNeedLastGetOutAnim && !viewList.empty()) {
        previous = viewList.back();
        co_await previous->Hide(true);
    }
    // previous is set only when the hide above ran, so isCloseLast has no effect without
    // isNeedLastGetOutAnim.
    if (command.isCloseLast && previous) CloseForGood(previous.get());
    // The hidden screen's OnHide lowered the shared EMPTY flag, so it is raised again for the rest
    // of the opening.
    SetUIBlock(ViewCode::EMPTY, true);
    Prune();
    // Init lays the banner out before the adverts are initialised and the performance tier is
    // assessed, so the layout is worked out again when the home screen opens.
    if (ViewCode::Same(&code, &ViewCode::Main)) BannerLayout();

    if (AbsViewBase* open = FindView(code)) {
        engine::Ref<AbsViewBase> view(open);
        // Moves the screen to the back of the list, which counts as the top: opening A in [A, B,
        // C] gives [B, C, A]. The Ref above holds it meanwhile.
        std::erase_if(viewList, [&](const engine::Ref<AbsViewBase>& v) { return v.get() == open; });
        viewList.push_back(view);
        view->RepaintView(command.viewData);
        co_await view->Show(command.isNeedGetInAnim, command.isGetInAnimFinishImmediately, command.afterGetInAnim);
        ApplyTouchPadRule();
        co_return;
    }
    if (!prefab) prefab = LoadTemplate(code);  // a screen closed while the previous one hid
    if (!prefab) {
        SetUIBlock(ViewCode::EMPTY, false);
        co_return;
    }
    engine::GameObject* object = engine::Instantiate(*prefab, viewRoot);
    // The template is needed only for instantiation. An Addressables handle stays in AADic until
    // the screen is closed for good.
    resourceGo = nullptr;
    object->transform()->SetAsLastSibling();
    engine::Ref<AbsViewBase> view(object->GetComponent<AbsViewBase>());
    if (!view) {
        engine::Log::ErrorF("UI: the template of screen {0} has no screen component", code.Path);
        engine::Object::Destroy(object);
        SetUIBlock(ViewCode::EMPTY, false);
        co_return;
    }
    // Listed before Init, so the screen's own set-up code can already find it through GetView.
    viewList.push_back(view);
    // The screen stores this pointer, not a copy, so the ViewCode must outlive the screen.
    view->Init(this, &code, command.viewData);
    if (auto* rect = view->rectTransform()) {
        rect->SetLocalPosition(engine::Vector3::zero());
        rect->SetLocalScale(engine::Vector3::one());
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    // Puts the screen on top once more after Init. Show then raises the click block, which moves
    // the block above it again.
    object->transform()->SetAsLastSibling();
    co_await view->Show(command.isNeedGetInAnim, command.isGetInAnimFinishImmediately, command.afterGetInAnim);
    ApplyTouchPadRule();
}

engine::Task<> AbsUIManagerBase::CloseSequence(ViewCloseCommand command) {
    Prune();
    auto found = std::find_if(viewList.begin(), viewList.end(), [&](const engine::Ref<AbsViewBase>& v) {
        return ViewCode::Same(v->ViewCode_, command.viewCode);
    });
    // Closing a screen that is not open does nothing.
    if (found == viewList.end()) co_return;
    // Kept as a number because the list can change during the wait below, which would invalidate
    // the iterator.
    int index = static_cast<int>(found - viewList.begin());
    engine::Ref<AbsViewBase> view = *found;
    co_await view->Hide(command.isNeedGetOutAnim);
    // The screen may have been destroyed during the wait; CloseForGood ignores null. Without
    // isClose the hidden screen stays in the list, ready to be opened again.
    if (command.isClose) CloseForGood(view.get());
    Prune();
    int below = index - 1;
    // Closing the screen at index 2 shows the one at index 1; closing index 0 gives -1 and shows
    // nothing. The upper check covers a list that shrank during the wait.
    if (!command.isShowLast || below < 0 || below >= static_cast<int>(viewList.size())) co_return;
    engine::Ref<AbsViewBase> last = viewList[below];
    EventCenter::SendEvent(this, EventCode::ShowAnim_Before, last->ViewCode_->Path);
    co_await last->Show(true, command.isNeedLastAnimFinishImmediately, {});
    ApplyTouchPadRule();
}

void AbsUIManagerBase::CloseForGood(AbsViewBase* view) {
    if (!view) return;
    // Close runs while the object and its assets still exist; the template handle is released
    // next, and the object is destroyed last.
    view->Close();
    int value = view->ViewCode_->Value;
    // Screens loaded from Resources have no entry here.
    if (auto handle = AADic.find(value); handle != AADic.end()) {
        engine::Addressables::Release(handle->second);
        AADic.erase(handle);
    }
    std::erase_if(viewList, [&](const engine::Ref<AbsViewBase>& v) { return v.get() == view; });
    engine::Object::Destroy(view->gameObject());
}

engine::GameObject* AbsUIManagerBase::LoadTemplate(const ViewCode& viewCode) {
    if (viewCode.IsResources) {
        resourceGo = engine::Resources::Load<engine::GameObject>(viewCode.Path);
    } else {
        auto handle = engine::Addressables::LoadAssetAsync<engine::GameObject>(viewCode.Path);
        // Blocks until the load ends, so the caller gets the template without suspending, at the
        // price of a stall on a slow load.
        handle.WaitForCompletion();
        if (handle.Status() == engine::AsyncOperationStatus::Succeeded) {
            // One handle is kept per code value. Overwriting an old one without releasing it would
            // leave its asset loaded.
            if (auto old = AADic.find(viewCode.Value); old != AADic.end()) engine::Addressables::Release(old->second);
            AADic[viewCode.Value] = handle;
            resourceGo = handle.Result();
        } else {
            // A failed handle is not stored in AADic, so it has to be released here.
            engine::Addressables::Release(handle);
            resourceGo = nullptr;
        }
    }
    if (!resourceGo) engine::Log::ErrorF("UI: no template for screen {0}", viewCode.Path);
    return resourceGo.get();
}

AbsViewBase* AbsUIManagerBase::FindView(const ViewCode& viewCode) const {
    for (const auto& view : viewList) {
        // A destroyed screen leaves an empty Ref until the next Prune, hence the null test.
        if (view && ViewCode::Same(view->ViewCode_, &viewCode)) return view.get();
    }
    return nullptr;
}

void AbsUIManagerBase::Prune() {
    std::erase_if(viewList, [](const engine::Ref<AbsViewBase>& view) { return !view; });
}

void AbsUIManagerBase::SetUIBlock(const ViewCode& viewCode, bool isBlock) {
    blockDic[viewCode.Value] = isBlock;
    if (!blockUIClick) return;
    // One raised flag is enough: if EMPTY is lowered while the shop's flag is still up, the block
    // stays on top. When none is up it goes behind its siblings, where the screens cover it.
    if (IsUIBlocked()) {
        blockUIClick->SetAsLastSibling();
    } else {
        blockUIClick->SetAsFirstSibling();
    }
}

bool AbsUIManagerBase::IsUIBlocked() const {
    return std::any_of(blockDic.begin(), blockDic.end(), [](const auto& entry) { return entry.second; });
}

// Works apart from blockDic: this block is switched on and off as an object, so lowering the
// screen flags does not remove it.
void AbsUIManagerBase::SetADBlockClick(bool isBlock) {
    if (!adBlockClick) return;
    if (isBlock) adBlockClick->transform()->SetAsLastSibling();
    adBlockClick->SetActive(isBlock);
}

void AbsUIManagerBase::WatchInters() {
    SetADBlockClick(true);
    // The advert and the timer may both finish after the manager is destroyed, so the callbacks
    // hold a Ref and test it.
    engine::Ref<AbsUIManagerBase> self(this);
    MyAdsManager::Instance()->WatchInters("Launcher", [self] {
        MonoAssist::Instance()->AddOneTimeAction(0.3f, [self] {
            if (self) self->SetADBlockClick(false);
        });
    });
}

// The race touch pad works only under the home, race and boss count-down screens, just below the top one.
void AbsUIManagerBase::ApplyTouchPadRule() {
    // After pruning, back() is a live screen and can be used without a null test.
    Prune();
    if (viewList.empty() || !carController) return;
    AbsViewBase* top = viewList.back().get();
    const ViewCode* code = top->ViewCode_;
    bool needPad = ViewCode::Same(code, &ViewCode::Main) || ViewCode::Same(code, &ViewCode::Game) ||
                   ViewCode::Same(code, &ViewCode::BossCountDown);
    if (!needPad) {
        carController->SetEnabled(false);
        return;
    }
    carController->SetEnabled(true);
    int k = top->transform()->GetSiblingIndex();
    // With the pad at 1 and the screen at 4, the pad moves to 3 and the screen stays at 4. The
    // lower limit covers a screen at index 0.
    carController->transform()->SetSiblingIndex(std::max(0, k - 1));
}

void AbsUIManagerBase::OnDestroy() {
    EventCenter::RemoveListener(EventCode::Ads_NoAD, EventHandler(this, &AbsUIManagerBase::OnNoAD));
}

void AbsUIManagerBase::OnNoAD(const std::any&, const KTEventArgs&) { BannerLayout(); }

// Reads the applied offset, so it is 0 without a banner and changes only once LiftAboveBanner has
// run.
float AbsUIManagerBase::BannerHeight() const { return bannerBackground->offsetMax().y; }

void AbsUIManagerBase::BannerLayout() {
    MyAdsManager* ads = MyAdsManager::Instance();
    // The orthographic size is half the visible height, so one world unit covers one screen pixel.
    if (canvas && canvas->worldCamera)
        canvas->worldCamera->orthographicSize = static_cast<float>(engine::DeviceInfo::ScreenHeight()) / 2;
    engine::Vector2 resolution{1080, 1920};
    if (ads->isLocalNoAD || !ads->HasBanner()) {
        // The effect root stays where it was: fly-ins under way keep their places.
        viewRoot->SetOffsetMin({0, 0});
        bannerBackground->SetOffsetMax({0, 0});
    } else {
        // At 320 dpi the full height is 320 * 65 / 160 = 130. The high tiers keep 130, the middle
        // one takes 91 and lower ones 65, so the reference height becomes 2050, 2011 or 1985.
        const FpsLevel tier = PerformanceTool::currentFpsLevel;
        const float factor = tier >= FpsLevel::High ? 1.0f : tier == FpsLevel::Mid ? 0.7f : 0.5f;
        // The banner is 65 dp high.
        pxFromDP = factor * (engine::DeviceInfo::ScreenDpi() * 65 / 160);
        resolution.y += pxFromDP;
        LiftAboveBanner().SetOwner(this);
    }
    if (selfCanvasScaler) selfCanvasScaler->referenceResolution = resolution;
    // The floating texts take the same resolution, so they scale like the screens.
    MyFloatTextManager::Instance()->FollowCanvasScaler(resolution);
}

engine::Task<> AbsUIManagerBase::LiftAboveBanner() {
    co_await engine::EndOfFrame();
    // A height of 130 at a canvas scale of 0.8 gives 162.5, rounded up to 163 so that the strip is
    // not short of the banner. pxFromDP is read after the wait, so the latest layout counts.
    realPX = std::ceil(pxFromDP / transform()->localScale().y);
    viewRoot->SetOffsetMin({0, realPX});
    currencyEffectRoot->SetOffsetMin({0, realPX});
    bannerBackground->SetOffsetMax({0, realPX});
}
