/*
 * Shows a message as a toast by reusing a finished one from a stack or, when none is left there,
 * by cloning the template beside itself. A finished toast comes back through OnFloatTextDestroy,
 * which caps the stack.
 */
#include "game/ui/toast/MyFloatTextManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "game/ui/toast/KTFloatText.h"

void MyFloatTextManager::Awake() {
    MonoSingleton::Awake();
    // The template serves as the source for copies and is not shown itself.
    if (floatText) floatText->gameObject()->SetActive(false);
}

void MyFloatTextManager::ShowFloatText(const std::string& content) {
    transform()->SetAsLastSibling();
    while (!floatTextStack.empty() && !floatTextStack.back()) floatTextStack.pop_back();
    if (!floatTextStack.empty()) {
        engine::Ref<KTFloatText> reused = floatTextStack.back();
        floatTextStack.pop_back();
        reused->Init(content);
        return;
    }
    if (!floatText) return;
    engine::GameObject* copy = engine::Instantiate(*floatText->gameObject(), floatText->transform()->parent());
    copy->GetComponent<KTFloatText>()->Init(content);
}

void MyFloatTextManager::FollowCanvasScaler(engine::Vector2 resolution) {
    if (canvasScaler) canvasScaler->referenceResolution = resolution;
}

void MyFloatTextManager::OnFloatTextDestroy(KTFloatText* finished) {
    floatTextStack.emplace_back(finished);
    // The trim takes from the back, so with five toasts waiting the one just handed in is
    // destroyed.
    while (floatTextStack.size() > 5) {
        if (floatTextStack.back()) engine::Object::Destroy(floatTextStack.back()->gameObject());
        floatTextStack.pop_back();
    }
    floatTextStack.shrink_to_fit();
}
