/*
 * Runs the engine's registration and then that of each game module, as a one-time step behind a
 * single function.
 */
#include "game/startup/GameRegistration.h"

#include "engine/startup/EngineStartup.h"
#include "game/frame/FrameModule.h"
#include "game/garage/GarageModule.h"
#include "game/race/RaceModule.h"
#include "game/sdk/SdkModule.h"
#include "game/shop/ShopModule.h"
#include "game/ui/GameUIModule.h"
#include "game/vehicle/VehicleModule.h"
#include "game/world/WorldModule.h"

void RegisterGame() {
    // The initialiser of a function-local static runs once, even with concurrent callers.
    static const bool registered = [] {
        engine::RegisterEngine();
        RegisterFrameModule();
        RegisterVehicleModule();
        RegisterRaceModule();
        RegisterWorldModule();
        RegisterGameUIModule();
        RegisterGarageModule();
        RegisterSdkModule();
        RegisterShopModule();
        return true;
    }();
    (void)registered;
}
