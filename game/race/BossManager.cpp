#include "game/race/BossManager.h"

#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"

void BossManager::CallBegin() { EventCenter::SendEvent(this, EventCode::Game_LevelBegin); }
