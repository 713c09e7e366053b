/*
 * Drops the click silently unless both checks pass, then invokes onClick.
 */
#include "engine/ui/widgets/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
