/*
 * Flips an on/off value, fades the check mark to match and keeps the toggle's group informed. Set
 * does the work for clicks and setters alike: it settles the value with the group first, then
 * plays the effect and reports the result. Enabling joins the group and disabling leaves it.
 */
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* newGroup) {
    SetToggleGroup(newGroup, true);
    PlayEffect(true);
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
    if (ToggleGroup* old = group.get(); old && isActiveAndEnabled()) old->UnregisterToggle(*this);
    if (setMemberValue) group = Ref<ToggleGroup>(newGroup);
    if (newGroup && isActiveAndEnabled()) newGroup->RegisterToggle(*this);
    if (newGroup && isOn_ && isActiveAndEnabled()) newGroup->NotifyToggleOn(*this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group.get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    isOn_ = value;
    ToggleGroup* g = group.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // This toggle already counts as off here. If it was the only one on and the group forbids
        // switching off, AnyTogglesOn is false, so it is turned back on and the callback below
        // reports true.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* check = graphic.get();
    if (!check) return;
    check->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
