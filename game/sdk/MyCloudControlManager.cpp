/*
 * Answers a configuration request at once by raising Frame_RemoteConfigFinish, without fetching
 * anything.
 */
#include "game/sdk/MyCloudControlManager.h"

#include "game/frame/EventCenter.h"
#include "game/frame/EventCode.h"

void MyCloudControlManager::Init() { skipPopUp = 0; }

void MyCloudControlManager::GetConfig() { EventCenter::SendEvent(this, EventCode::Frame_RemoteConfigFinish); }
