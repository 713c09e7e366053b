#pragma once

#include "game/sdk/results/ADResultHandler.h"

// The named result handlers that channels report advert events to, one per advert kind, created at first use.
class VeltoADListener {
public:
    static ADResultHandler& BannerHandler();
    static ADResultHandler& VideoHandler();
    static ADResultHandler& InterHandler();
    static ADResultHandler& BigNativeHandler();
    static ADResultHandler& FloatIconHandler();
};
