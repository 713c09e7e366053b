/*
 * Shows one floating text and takes it away again. Init resets the object and starts Life, which
 * fits the two side images to the text, waits and calls Fade. Fade moves and fades everything,
 * then switches the object off and hands it back to the manager.
 */
#include "game/ui/toast/KTFloatText.h"

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/TextGraphic.h"
#include "game/ui/toast/MyFloatTextManager.h"

namespace {

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

// Keeps the width, takes the height.
void SetHeight(engine::Graphic* graphic, float height) {
    if (!graphic) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(graphic->transform())) {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }
}

}  // namespace

void KTFloatText::Init(const std::string& content) {
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    // A former fade leaves the object at endPos with its alphas at 0, so position and alphas are
    // reset for reuse.
    transform()->SetLocalPosition(engine::Vector3::zero());
    SetAlpha(image_left.get(), 1);
    SetAlpha(image_right.get(), 1);
    SetAlpha(floatText.get(), 1);
    if (floatText) floatText->text = content;
    Life().SetOwner(this);
}

engine::Task<> KTFloatText::Life() {
    // The new text's height is read only at the end of the frame, once layout has had its chance
    // to run.
    co_await engine::EndOfFrame();
    if (floatText) {
        // Adds a margin of 10 to the text's height: a text 40 high gives images 50 high.
        const float height = dynamic_cast<engine::RectTransform*>(floatText->transform())->rect().height + 10;
        SetHeight(image_left.get(), height);
        SetHeight(image_right.get(), height);
    }
    // Counts real seconds, so a paused or slowed time scale does not lengthen the wait.
    co_await engine::WaitForSecondsRealtime(waitTime);
    Fade();
}

void KTFloatText::Fade() {
    if (image_left) engine::DOFade(*image_left, 0, animTime);
    if (image_right) engine::DOFade(*image_right, 0, animTime);
    engine::DOLocalMove(*transform(), endPos, animTime);
    engine::Ref<KTFloatText> self(this);
    auto finish = [self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        if (auto* manager = MyFloatTextManager::Instance()) manager->OnFloatTextDestroy(self.get());
    };
    if (floatText) {
        // The text's fade decides when the object is done, as it lasts as long as the other
        // tweens; without a text the object is finished at once.
        engine::DOFade(*floatText, 0, animTime).OnComplete(finish);
    } else {
        finish();
    }
}
