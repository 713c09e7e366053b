/*
 * Runs the loading screen from a LoadingData record. The setup steps take the record out of
 * viewData, start the sweeps and prepare the widgets; Update then polls the record, shows the
 * percentage and asks for the close when it is done. OnClose reports back through the record's
 * onFinish.
 */
#include "game/ui/ViewLoading.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/widgets/Button.h"
#include "game/ui/ViewCloseCommand.h"

void ViewLoading::InitViewData() {
    // The pointer form of any_cast gives null for an empty or different payload instead of
    // throwing; the screen then runs without a record and CheckProgress does nothing.
    const auto* data = std::any_cast<LoadingData>(&viewData);
    loadingData = data ? std::optional<LoadingData>(*data) : std::nullopt;
    isClosing = false;
}

void ViewLoading::InitViewElement() {
    tweenList.clear();
    if (image_begin_light) {
        // The sweeps loop forever and are not linked to an object, so their handles are kept for
        // CleanUp to kill.
        tweenList.push_back(engine::DOMoveX(*image_begin_light->transform(), 354, 4)
                                .SetEase(engine::Ease::Linear)
                                .SetLoops(-1, engine::LoopType::Restart));
    }
    if (image_slider_light) {
        tweenList.push_back(engine::DOMoveX(*image_slider_light->transform(), 1064, 8)
                                .SetEase(engine::Ease::Linear)
                                .SetLoops(-1, engine::LoopType::Restart));
    }
}

void ViewLoading::RegisterEvent() {
    if (!button_begin) return;
    button_begin->onClick.AddListener([this] {
        button_begin->gameObject()->SetActive(false);
        if (widget_bot) widget_bot->SetActive(true);
    });
}

void ViewLoading::DrawView() {
    il8nLoading = "等待";
    if (button_begin) button_begin->gameObject()->SetActive(loadingData && loadingData->isShowBeginButton);
    if (tmp_load) tmp_load->text = il8nLoading + "...";
    if (image_circle) {
        // One full turn in 3 seconds, 120 degrees a second. The link ties the tween to its object,
        // so no handle is kept.
        engine::DORotate(*image_circle->transform(), {0, 0, -360}, 3, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetLink(*image_circle->gameObject());
    }
}

void ViewLoading::Update() { CheckProgress(); }

// Follows the record's progress and closes the screen once when the record says done.
void ViewLoading::CheckProgress() {
    if (!loadingData) return;
    if (loadingData->isDone) {
        if (!isClosing) {
            // Set before the command goes out: the manager works over later frames, and Update
            // would otherwise send another close on each of them.
            isClosing = true;
            ViewCloseCommand::Create(*ViewCode_, true, true).Execute();
        }
        return;
    }
    if (loadingData->loadingProcessDelegate) {
        progress = std::clamp(loadingData->loadingProcessDelegate(), 0.0f, 1.0f);
    }
    // Written into the label's own buffer: it is redrawn every frame.
    progressText.clear();
    // The cast drops the fraction, so the small addition absorbs float error: 0.29f * 100.0 is
    // just under 29 and would show as 28%.
    fmt::format_to(std::back_inserter(progressText), "{0}%", static_cast<int>(progress * 100.0 + 1e-4));
    if (tmp_progress) tmp_progress->text = progressText;
}

void ViewLoading::CleanUp() {
    for (engine::TweenHandle& tween : tweenList) tween.Kill();
    tweenList.clear();
}

void ViewLoading::OnClose() {
    AbsViewBase::OnClose();
    // isDone is checked here too, so a screen closed before the load is done does not call
    // onFinish.
    if (loadingData && loadingData->isDone && loadingData->onFinish) loadingData->onFinish();
}
