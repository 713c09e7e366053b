#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine
class KTButtonGroup;

// One tab of a tab group: selected, it shows its canvas groups and objects and its selected image.
class KTSingleButtonForGroup : public engine::Component {
public:
    virtual void Init(int id, KTButtonGroup* group, std::function<void()> onClick);
    // For a derived tab to fetch its parts before it subscribes.
    virtual void GetElement() {}
    virtual void OnClick();
    virtual void OnSelect();
    virtual void OnUnselect();

    int id = 0;
    KTButtonGroup* group = nullptr;
    std::function<void()> _onClick;
    engine::Button* button = nullptr;
    bool isPlayDefaultClickSoundEffect = true;
    engine::Ref<engine::Image> image_select;
    engine::Ref<engine::Image> image_un_select;
    std::vector<engine::Ref<engine::CanvasGroup>> canvasGroupList;
    std::vector<engine::Ref<engine::GameObject>> showList;
    bool isHideUnSelectImage = false;
    bool isSelect = false;

private:
    void Show(bool selected);
};
