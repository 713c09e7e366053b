/*
 * Runs one tab of a group. A click goes to the group, which calls back OnSelect or OnUnselect on
 * each of its tabs, and both end in Show, where the visible state is switched.
 */
#include "game/ui/widgets/KTSingleButtonForGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "game/frame/sound/SoundManager.h"
#include "game/ui/widgets/KTButtonGroup.h"

void KTSingleButtonForGroup::Init(int newId, KTButtonGroup* newGroup, std::function<void()> onClick) {
    id = newId;
    group = newGroup;
    _onClick = std::move(onClick);
    button = GetComponent<engine::Button>();
    GetElement();
    // Each call adds another listener, so a tab must be initialised once; KTButtonGroup guards
    // this with its num check.
    if (button) button->onClick.AddListener([this] { OnClick(); });
}

void KTSingleButtonForGroup::OnClick() {
    if (isPlayDefaultClickSoundEffect) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySoundEffect("button_click");
    }
    // The group switches the tabs before the tab's own callback runs, so that callback already
    // sees isSelect updated.
    if (group) group->OnSingleButtonSelect(id);
    if (_onClick) _onClick();
}

void KTSingleButtonForGroup::OnSelect() { Show(true); }

void KTSingleButtonForGroup::OnUnselect() { Show(false); }

void KTSingleButtonForGroup::Show(bool selected) {
    for (const auto& canvasGroup : canvasGroupList) {
        if (!canvasGroup) continue;
        canvasGroup->alpha = selected ? 1.0f : 0.0f;
        // Raycasts and interaction go together with the alpha, so the content of an unselected tab
        // takes no input while it is invisible.
        canvasGroup->blocksRaycasts = selected;
        canvasGroup->interactable = selected;
    }
    for (const auto& object : showList) {
        if (object) object->SetActive(selected);
    }
    isSelect = selected;
    // Without this flag the enabled state of both images is left as it is.
    if (isHideUnSelectImage) {
        if (image_select) image_select->SetEnabled(selected);
        if (image_un_select) image_un_select->SetEnabled(!selected);
    }
    // The button's state transitions then act on the image that belongs to the current state.
    if (button) button->targetGraphic = selected ? image_select.get() : image_un_select.get();
}
