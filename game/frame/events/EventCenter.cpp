/*
 * Holds the one empty arguments object, built on first use and shared by raises without payload.
 */
#include "game/frame/events/EventCenter.h"

const KTEventArgs& EventCenter::EmptyArgs() {
    static const KTEventArgs emptyArgs;
    return emptyArgs;
}
