#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

class Graphic;
class Image;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Sprites shown instead of the image's own in the other states (none keeps the image's own).
struct SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;
};

// A control that shows its state: normal, highlighted (pointer over it), pressed (pointer down on it),
// selected (pressed last) or disabled (not interactable, itself or through a canvas group above it).
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // What the transition acts on; the graphic on the object when not set.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, and allowed by every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows canvas groups that change interactable.
    void Update() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    // Shows the state: tints the target graphic (cross-fading on real time unless instant) or swaps its sprite.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // The colour block's colour of a state, before the multiplier.
    Color StateColor(SelectionState state) const;
    void EvaluateAndTransition();
    Image* image() const;

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool hasSelection_ = false;
    SelectionState shown_ = SelectionState::Normal;
};

}  // namespace engine
