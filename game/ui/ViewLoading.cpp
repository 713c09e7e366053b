#include "game/ui/ViewLoading.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "engine/assets/Fields.h"

void ViewLoading::InitViewData() {
    if (const auto* loadingData = std::any_cast<LoadingData>(&viewData)) data = *loadingData;
}

void ViewLoading::Update() {
    if (data.isDone) {
        engine::Object::Destroy(gameObject());
        if (data.onFinish) data.onFinish();
        return;
    }
    if (data.loadingProcessDelegate) progress = std::clamp(data.loadingProcessDelegate(), 0.0f, 1.0f);
    // Written into the text's own buffer: the screen redraws it every frame.
    progressText.clear();
    fmt::format_to(std::back_inserter(progressText), "{0}%", static_cast<int>(std::round(progress * 100)));
}
