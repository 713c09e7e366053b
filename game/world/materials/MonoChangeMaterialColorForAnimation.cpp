/*
 * The flag is only read here, so the colour is written each frame while it stays set.
 */
#include "game/world/materials/MonoChangeMaterialColorForAnimation.h"

void MonoChangeMaterialColorForAnimation::Update() {
    if (isDirty && material) material->SetColor(targetName, color);
}
