#pragma once

// A world file that includes its own folder and one it may use, then two it may not.
#include "game/world/RadialBlur.h"
#include "game/frame/events/EventCenter.h"
#include "game/ui/ViewCode.h"
#include <game/shop/ShopManager.h>
