#pragma once

#include <any>
#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "game/ui/ViewCode.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine
class AbsInOutAnim;
class AbsUIManagerBase;
class SoundManager;
class iCleanUp;
class il8nLife;
namespace engine {
class RichText;
class Text;
}  // namespace engine

// Base of every screen: the component on the root of its template. The manager initialises, shows, hides and
// closes it; the screen class fills in the steps.
class AbsViewBase : public engine::Component {
public:
    // Lifecycle, called by the screen manager.
    void Init(AbsUIManagerBase* manager, const ViewCode* viewCode, std::any data);
    void RepaintView(std::any data);
    engine::Task<> Show(bool isNeedAnim, bool isFinishAnimImmediately, std::function<void(AbsViewBase*)> afterGetInAnim);
    engine::Task<> Hide(bool isNeedAnim, std::function<void(AbsViewBase*)> afterGetOutAnim = {});
    void Close();
    void ShowInOutAnim(bool isGetIn, std::function<void()> onComplete, bool isNeedAnim, bool isFinishAnimImmediately);

    // The component T at `path` below the screen's root; the failures raise the fixed messages.
    template <class T>
    T* GetElement(const std::string& path, bool throwTransform = true, bool throwComponent = true) const {
        engine::Transform* found = FindElement(path, throwTransform);
        if (!found) return nullptr;
        T* component = found->gameObject()->template GetComponent<T>();
        if (!component && throwComponent) ThrowMissingComponent(typeid(T), path);
        return component;
    }

    // The lookup behind GetElement, for parts of a screen that look their elements up below themselves.
    static engine::Transform* FindPath(engine::Transform& root, const std::string& path, bool throwTransform);
    [[noreturn]] static void ThrowMissingComponent(const std::type_info& type, const std::string& path);

    il8nLife* SetIl8nText(engine::Text& label, const std::string& main, const std::vector<std::string>& formats = {});
    il8nLife* SetIl8nText(engine::RichText& label, const std::string& main,
                          const std::vector<std::string>& formats = {});
    il8nLife* SetIl8nText(const std::string& path, const std::string& main,
                          const std::vector<std::string>& formats = {});
    void AddToCustomClean(iCleanUp* clean);
    void PlayClickButtonSound();

    // Closes this screen with the defaults: hide with animation, destroy, show the one below again.
    virtual void OnClickReturn();
    virtual void SetBlock(bool isBlock);

    engine::RectTransform* rectTransform();
    engine::CanvasGroup* canvasGroup();
    SoundManager* soundManager();
    float maxTime() const { return _maxTime > 0 ? _maxTime : 0; }
    // Milliseconds the show and hide wait for their animations, against the engine's time scale.
    int AnimWaitMilliseconds() const;

    const ViewCode* ViewCode_ = nullptr;
    bool isInit = false;
    std::any viewData;
    AbsUIManagerBase* uiManager = nullptr;
    std::vector<il8nLife*> il8nLifeList;
    std::stack<iCleanUp*> customCleanStack;
    std::vector<AbsInOutAnim*> InOutAnimList;
    int maxTimeIndex = 0;

protected:
    virtual void InitViewData() {}
    virtual void InitViewElement() = 0;
    virtual void RegisterEvent() = 0;
    virtual void DrawView() = 0;
    virtual void CleanUp() = 0;
    virtual void OnInit() {}
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnClose();

private:
    void CollectInOutAnims();
    engine::Transform* FindElement(const std::string& path, bool throwTransform) const;

    engine::RectTransform* _rectTransform = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    SoundManager* _soundManager = nullptr;
    float _maxTime = 0;
};
