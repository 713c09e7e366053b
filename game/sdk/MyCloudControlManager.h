#pragma once

#include "game/frame/AbsManager.h"

// Remote configuration. The default channel has none: the empty answer arrives at once.
class MyCloudControlManager : public AbsManagerSingleton<MyCloudControlManager> {
public:
    void Init() override;
    // Raises Frame_RemoteConfigFinish when the answer (or the empty answer) arrives.
    void GetConfig();

    int skipPopUp = 0;
};
