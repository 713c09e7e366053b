#include "game/frame/managers/GameSetting.h"

#include "engine/assets/Fields.h"

SR_COMPONENT(GameSetting, appChannelType, analyticsType)
