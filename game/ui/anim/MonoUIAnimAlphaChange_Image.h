#pragma once

#include "game/ui/anim/MonoUIAnimAlphaChange_Graphic.h"

// The same fade, under the name the image templates carry.
class MonoUIAnimAlphaChange_Image : public MonoUIAnimAlphaChange_Graphic {};
