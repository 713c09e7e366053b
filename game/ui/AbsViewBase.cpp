/*
 * Gives a screen its life cycle, driven by the screen manager: Init once, then Show, Hide and
 * RepaintView as often as needed, and Close before destruction. The data goes in first, then the
 * elements are set up and drawn. Show and Hide start the collected animations and wait as long as
 * the longest one, with input blocked through the manager until OnShow or OnHide lifts it. Close
 * stops the animations and cleans up the texts and other objects registered along the way.
 */
#include "game/ui/AbsViewBase.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Awaitables.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/l10n/Il8nText.h"
#include "game/frame/sound/SoundManager.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/ui/anim/AbsInOutAnim.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewCloseCommand.h"

void AbsViewBase::Init(AbsUIManagerBase* manager, const ViewCode* viewCode, std::any data) {
    uiManager = manager;
    ViewCode_ = viewCode;
    viewData = std::move(data);
    InitViewData();
    // Elements, animations and events are set up once; a second Init only replaces the data and
    // draws again. Repeating this part would collect the animations twice.
    if (!isInit) {
        CollectInOutAnims();
        InitViewElement();
        RegisterEvent();
        isInit = true;
    }
    DrawView();
    OnInit();
}

void AbsViewBase::RepaintView(std::any data) {
    viewData = std::move(data);
    InitViewData();
    DrawView();
}

// The screen's own animation first, then each descendant's in depth-first pre-order, active or not.
void AbsViewBase::CollectInOutAnims() {
    auto collect = [this](engine::GameObject* object) {
        auto* anim = object->GetComponent<AbsInOutAnim>();
        if (!anim || !anim->isControlByViewBase) return;
        InOutAnimList.push_back(anim);
        // A strict comparison, so of several equally long animations the first keeps the index.
        // The index counts entries in InOutAnimList, not children.
        if (anim->Time > maxTime()) {
            _maxTime = anim->Time;
            maxTimeIndex = static_cast<int>(InOutAnimList.size()) - 1;
        }
    };
    // A lambda cannot name itself, so it receives itself as a parameter in order to recurse.
    auto walk = [&](auto& self, engine::Transform* parent) -> void {
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::Transform* child = parent->GetChild(i);
            collect(child->gameObject());
            self(self, child);
        }
    };
    collect(gameObject());
    walk(walk, transform());
}

int AbsViewBase::AnimWaitMilliseconds() const {
    float scale = engine::Time::timeScale();
    // 0.5 s at a time scale of 0.5 gives 1000 ms. A paused game, with a scale near 0, counts as 1,
    // which avoids dividing by zero and gives 500 ms.
    if (scale < 0.0001f) scale = 1;
    return static_cast<int>(std::trunc(maxTime() * 1000 / scale));
}

engine::Task<> AbsViewBase::Show(bool isNeedAnim, bool isFinishAnimImmediately,
                                 std::function<void(AbsViewBase*)> afterGetInAnim) {
    // The screen can be destroyed during the delay. The Ref shows this afterwards, before any
    // member is touched.
    engine::Ref<AbsViewBase> self(this);
    // Undoes the zero alpha that OnHide leaves behind.
    if (auto* group = canvasGroup()) group->alpha = 1;
    SetBlock(true);
    gameObject()->SetActive(true);
    if (!InOutAnimList.empty()) {
        ShowInOutAnim(true, {}, isNeedAnim, isFinishAnimImmediately);
        // Animations that finish at once need no wait.
        if (isNeedAnim && !isFinishAnimImmediately) co_await engine::Delay(AnimWaitMilliseconds());
    }
    if (!self) co_return;
    // Lifts the block before the callback runs, so a screen opened by the callback can raise it
    // again without losing it here.
    OnShow();
    if (afterGetInAnim) afterGetInAnim(this);
}

engine::Task<> AbsViewBase::Hide(bool isNeedAnim, std::function<void(AbsViewBase*)> afterGetOutAnim) {
    engine::Ref<AbsViewBase> self(this);
    SetBlock(true);
    if (auto* group = canvasGroup()) {
        // Input stays off after hiding; OnShow turns it back on.
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    EventCenter::SendEvent(this, EventCode::HideAnim_Before, ViewCode_->Path);
    if (!InOutAnimList.empty()) {
        ShowInOutAnim(false, {}, isNeedAnim, false);
        if (isNeedAnim) co_await engine::Delay(AnimWaitMilliseconds());
    }
    if (!self) co_return;
    OnHide();
    if (afterGetOutAnim) afterGetOutAnim(this);
}

void AbsViewBase::Close() {
    // Blocks input during the clean-up; OnClose lifts it at the end.
    SetBlock(true);
    if (auto* group = canvasGroup()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    for (AbsInOutAnim* anim : InOutAnimList) {
        if (anim) anim->KillAnim();
    }
    CleanUp();
    for (il8nLife* life : il8nLifeList) {
        if (life) life->CleanUp();
    }
    // Cleans up in reverse order of registration. Each entry is popped before it runs, so one
    // added during a CleanUp is still reached by this loop.
    while (!customCleanStack.empty()) {
        iCleanUp* clean = customCleanStack.top();
        customCleanStack.pop();
        if (clean) clean->CleanUp();
    }
    OnClose();
}

void AbsViewBase::ShowInOutAnim(bool isGetIn, std::function<void()> onComplete, bool isNeedAnim,
                                bool isFinishAnimImmediately) {
    // With nothing to play, the completion callback runs at once, so the caller is not left
    // waiting.
    if (InOutAnimList.empty() || !isNeedAnim) {
        if (onComplete) onComplete();
        return;
    }
    for (size_t i = 0; i < InOutAnimList.size(); ++i) {
        if (!InOutAnimList[i]) continue;
        // Only the longest animation gets the callback, so it runs once and not at the end of a
        // shorter one.
        InOutAnimList[i]->DoAnim(isGetIn, isFinishAnimImmediately,
                                 static_cast<int>(i) == maxTimeIndex ? onComplete : std::function<void()>{});
    }
}

void AbsViewBase::OnShow() {
    if (auto* group = canvasGroup()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    SetBlock(false);
}

void AbsViewBase::OnHide() {
    // The screen is hidden by its alpha alone; its object stays active.
    if (auto* group = canvasGroup()) group->alpha = 0;
    for (AbsInOutAnim* anim : InOutAnimList) {
        if (anim) anim->KillAnim();
    }
    SetBlock(false);
}

void AbsViewBase::OnClose() { SetBlock(false); }

void AbsViewBase::SetBlock(bool isBlock) {
    // There is no manager before Init, so there is nothing to block yet.
    if (!uiManager) return;
    uiManager->SetUIBlock(*ViewCode_, isBlock);
    // EMPTY is the flag the manager raises while opening a screen, so lowering it here also ends
    // that block.
    uiManager->SetUIBlock(ViewCode::EMPTY, isBlock);
}

void AbsViewBase::OnClickReturn() { ViewCloseCommand::Create(*ViewCode_).Execute(); }

engine::Transform* AbsViewBase::FindElement(const std::string& path, bool throwTransform) const {
    return FindPath(*transform(), path, throwTransform);
}

engine::Transform* AbsViewBase::FindPath(engine::Transform& root, const std::string& path, bool throwTransform) {
    engine::Transform* found = root.Find(path);
    // With throwTransform false, a missing path gives null and the caller must test for it.
    if (!found && throwTransform) throw std::runtime_error("找不到路径【" + path + "】");
    return found;
}

void AbsViewBase::ThrowMissingComponent(const std::type_info& type, const std::string& path) {
    std::string name = engine::TypeRegistry::NameOf(type);
    // Keeps what follows the last dot or colon: engine::RichText becomes RichText.
    if (auto dot = name.find_last_of(".:"); dot != std::string::npos) name = name.substr(dot + 1);
    throw std::runtime_error("找不到组件【" + name + "】于路径【" + path + "】");
}

il8nLife* AbsViewBase::SetIl8nText(engine::Text& label, const std::string& main,
                                   const std::vector<std::string>& formats) {
    il8nLife* life = TotalExtend::SetIl8NText(label, main, formats);
    // Remembered so that Close can clean it up with the screen.
    il8nLifeList.push_back(life);
    return life;
}

il8nLife* AbsViewBase::SetIl8nText(engine::RichText& label, const std::string& main,
                                   const std::vector<std::string>& formats) {
    il8nLife* life = TotalExtend::SetIl8NText(label, main, formats);
    il8nLifeList.push_back(life);
    return life;
}

il8nLife* AbsViewBase::SetIl8nText(const std::string& path, const std::string& main,
                                   const std::vector<std::string>& formats) {
    // A plain Text wins over a RichText on the same object. A miss here must give null, not throw,
    // or the second lookup would not be reached.
    if (auto* text = GetElement<engine::Text>(path, true, false)) return SetIl8nText(*text, main, formats);
    if (auto* rich = GetElement<engine::RichText>(path, true, false)) return SetIl8nText(*rich, main, formats);
    throw std::runtime_error("找不到可以设置多语言的组件：【" + path + "】");
}

// The stack calls CleanUp but deletes nothing, so the object must still exist when Close runs.
void AbsViewBase::AddToCustomClean(iCleanUp* clean) { customCleanStack.push(clean); }

void AbsViewBase::PlayClickButtonSound() {
    if (auto* sound = soundManager()) sound->PlaySoundEffect("button_click");
}

engine::RectTransform* AbsViewBase::rectTransform() {
    // Cached after the first success; with another kind of transform the result is null and the
    // cast is tried again on each call.
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    return _rectTransform;
}

engine::CanvasGroup* AbsViewBase::canvasGroup() {
    // A screen may have no CanvasGroup, so callers test the result.
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    return _canvasGroup;
}

SoundManager* AbsViewBase::soundManager() {
    if (!_soundManager) _soundManager = SoundManager::Instance();
    return _soundManager;
}
