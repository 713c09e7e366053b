/*
 * Keeps a control's flags for press, hover, selection and interactability and turns them into the
 * one state it shows. Pointer and selection events set a flag and then call EvaluateAndTransition,
 * which works out the state, stores it in shown_ and hands it to DoStateTransition for tinting or
 * sprite swapping. Update compares the current state with shown_, so a change that comes without
 * an event is shown too.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // A press is dropped here, or the control would show as pressed once it is interactable again.
    if (!value) pointerDown_ = false;
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(transform()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of these tests is the priority: a selected control with the pointer over it shows
    // Selected, and shows Highlighted only after it is deselected.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    shown_ = currentSelectionState();
    DoStateTransition(shown_, true);
}

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = hasSelection_ = false;
    shown_ = SelectionState::Normal;
    // Called directly because EvaluateAndTransition returns early when the control is not active
    // and enabled.
    DoStateTransition(shown_, true);
}

void Selectable::Update() {
    // The comparison keeps a fade from being restarted on every frame.
    if (currentSelectionState() != shown_) EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition() {
    if (!isActiveAndEnabled()) return;
    shown_ = currentSelectionState();
    DoStateTransition(shown_, false);
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

Color Selectable::StateColor(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: return colors.highlightedColor;
        case SelectionState::Pressed: return colors.pressedColor;
        case SelectionState::Selected: return colors.selectedColor;
        case SelectionState::Disabled: return colors.disabledColor;
    }
    return colors.normalColor;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Stays empty for Normal, so a sprite swap back to Normal clears the override.
    Ref<Sprite> sprite;
    switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: sprite = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: sprite = spriteState.pressedSprite; break;
        case SelectionState::Selected: sprite = spriteState.selectedSprite; break;
        case SelectionState::Disabled: sprite = spriteState.disabledSprite; break;
    }
    switch (transition) {
        case Transition::None: break;
        case Transition::ColorTint:
            if (Graphic* g = targetGraphic.get()) {
                // With the default colours, Pressed fades to a grey of about 0.78 (times a
                // multiplier of 1) over 0.1 seconds, or at once when instant.
                g->CrossFadeColor(StateColor(state) * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true,
                                  true);
            }
            break;
        case Transition::SpriteSwap:
            if (Image* i = image()) i->overrideSprite = sprite;
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(gameObject());
    }
    // Set even when not interactable; the state is still Disabled then, since that is tested
    // before Pressed.
    pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition();
}

}  // namespace engine
