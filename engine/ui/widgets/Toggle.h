#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control: a click flips it. onValueChanged hears every change, by click or by code (except the
// WithoutNotify setter). In a group that may not be switched off, the one toggle on stays on when clicked,
// and still reports its value.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    // The check mark: faded in when on, out when off.
    Ref<Graphic> graphic;
    Callbacks<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    // The group it belongs to once enabled; at run time change it with SetGroup.
    Ref<ToggleGroup> group;
    void SetGroup(ToggleGroup* newGroup);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
    void PlayEffect(bool instant);

    bool isOn_ = false;
};

}  // namespace engine
