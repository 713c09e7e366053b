/*
 * Each accessor holds its handler in a function-local static, so every call returns the same
 * object, first-time creation is thread-safe, and listeners stay attached from one advert to the
 * next.
 */
#include "game/sdk/results/VeltoADListener.h"

ADResultHandler& VeltoADListener::BannerHandler() {
    static ADResultHandler handler("BannerHandler");
    return handler;
}

ADResultHandler& VeltoADListener::VideoHandler() {
    static ADResultHandler handler("VideoHandler");
    return handler;
}

ADResultHandler& VeltoADListener::InterHandler() {
    static ADResultHandler handler("InterHandler");
    return handler;
}

ADResultHandler& VeltoADListener::BigNativeHandler() {
    static ADResultHandler handler("BigNativeHandler");
    return handler;
}

ADResultHandler& VeltoADListener::FloatIconHandler() {
    static ADResultHandler handler("FloatIconHandler");
    return handler;
}
