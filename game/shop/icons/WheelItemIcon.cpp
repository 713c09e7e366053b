/*
 * Reports the colour of image_fixed, or white without that image.
 */
#include "game/shop/icons/WheelItemIcon.h"

#include "engine/ui/graphics/Image.h"

engine::Color WheelItemIcon::GetColor() const { return image_fixed ? image_fixed->color : engine::Color::white(); }
