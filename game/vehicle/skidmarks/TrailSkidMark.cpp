/*
 * Switches a trail renderer: Break ends only the emitting, Stop disables the renderer, and Play
 * restores both.
 */
#include "game/vehicle/skidmarks/TrailSkidMark.h"

void TrailSkidMark::Play() {
    if (!trail) return;
    trail->SetEnabled(true);
    trail->emitting = true;
}

void TrailSkidMark::Break() {
    if (trail) trail->emitting = false;
}

void TrailSkidMark::Stop() {
    if (trail) trail->SetEnabled(false);
}
