#include "game/frame/managers/GameSetting.h"

#include "engine/assets/Fields.h"

