#pragma once

#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/frame/singletons/MonoDestroySingleton.h"
#include "game/ui/AbsViewBase.h"
#include "game/ui/ViewCloseCommand.h"
#include "game/ui/ViewOpenCommand.h"

namespace engine {
class Canvas;
class CanvasScaler;
class RectTransform;
}  // namespace engine
class DragToMoveCar;
struct KTEventArgs;

// The screen manager on the root canvas: the open screens in order (the last on top), the open and close
// sequences of the view commands, the screens' templates, the view root and the click blocks.
class AbsUIManagerBase : public MonoDestroySingleton<AbsUIManagerBase> {
public:
    // Builds the layers; called once by the start-up before the first screen opens.
    void Init();
    // Both return at once; the sequence runs over later frames.
    void ExecuteCommand(const ViewOpenCommand& command);
    void ExecuteCommand(const ViewCloseCommand& command);

    // The first open screen with that code, or none; a screen of another class is an error.
    template <class T>
    T* GetView(const ViewCode& viewCode) const {
        AbsViewBase* view = FindView(viewCode);
        if (!view) return nullptr;
        T* typed = dynamic_cast<T*>(view);
        if (!typed) throw std::bad_cast();
        return typed;
    }

    // Records the flag of that code; any raised flag puts the click block above every screen.
    void SetUIBlock(const ViewCode& viewCode, bool isBlock);
    bool IsUIBlocked() const;
    void SetADBlockClick(bool isBlock);
    // An interstitial chance as a screen shows: clicks stay blocked until 0.3 s after the advert ends.
    void WatchInters();

    engine::RectTransform* ViewRoot() const { return viewRoot; }
    // The height the screens stand above the bottom edge, clear of the advert banner.
    float BannerHeight() const;
    engine::RectTransform* CurrencyEffectRoot() const { return currencyEffectRoot; }

    std::vector<engine::Ref<AbsViewBase>> viewList;
    std::map<int, engine::AsyncOperationHandle<engine::GameObject>> AADic;
    engine::Ref<engine::GameObject> resourceGo;
    engine::Ref<DragToMoveCar> carController;
    engine::RectTransform* blockUIClick = nullptr;
    engine::RectTransform* selfRect = nullptr;
    engine::RectTransform* bannerBackground = nullptr;
    engine::RectTransform* viewRoot = nullptr;
    engine::RectTransform* currencyEffectRoot = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* selfCanvasScaler = nullptr;
    std::map<int, bool> blockDic;  // by the code's Value
    engine::GameObject* adBlockClick = nullptr;
    float pxFromDP = 0;  // banner height in reference pixels
    float realPX = 0;    // banner height in the view root's units, rounded up

protected:
    void OnDestroy() override;

private:
    engine::Task<> OpenSequence(ViewOpenCommand command);
    engine::Task<> CloseSequence(ViewCloseCommand command);
    void CloseForGood(AbsViewBase* view);
    // The template of a code that is not open, or none (logged) when it cannot be loaded.
    engine::GameObject* LoadTemplate(const ViewCode& viewCode);
    AbsViewBase* FindView(const ViewCode& viewCode) const;
    void ApplyTouchPadRule();
    // Leaves a strip for the banner when one is shown, none otherwise.
    void BannerLayout();
    // The strip's height in the view root's units is known once the scaler has applied its resolution.
    engine::Task<> LiftAboveBanner();
    void OnNoAD(const std::any& sender, const KTEventArgs& args);
    void Prune();
};
