#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/frame/managers/LoadingData.h"
#include "game/ui/AbsViewBase.h"

namespace engine {
class Image;
class RichText;
class TextGraphic;
}  // namespace engine
namespace engine {
class Button;
}  // namespace engine

// The screen shown while the game starts and while one level replaces another: a waiting label, a spinning
// circle, two endless light sweeps and, at start-up, a begin button. It follows the progress of its record
// and closes itself when the record says done.
class ViewLoading : public AbsViewBase {
public:
    void Update() override;

    // Template references.
    engine::Ref<engine::GameObject> widget_bot;
    engine::Ref<engine::Image> image_begin_light;
    engine::Ref<engine::Image> image_slider_light;
    engine::Ref<engine::Image> image_circle;
    engine::Ref<engine::RichText> tmp_load;
    engine::Ref<engine::Button> button_begin;
    engine::Ref<engine::TextGraphic> tmp_progress;

    std::optional<LoadingData> loadingData;
    std::string il8nLoading;
    std::vector<engine::TweenHandle> tweenList;
    float progress = 0;
    std::string progressText;

protected:
    void InitViewData() override;
    void InitViewElement() override;
    void RegisterEvent() override;
    void DrawView() override;
    void CleanUp() override;
    void OnClose() override;

private:
    void CheckProgress();
    bool isClosing = false;
    int updateId = 0;
};
