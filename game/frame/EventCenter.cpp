/*
 * Hands out one shared, constant empty argument object, built on first use.
 */
#include "game/frame/EventCenter.h"

const KTEventArgs& EventCenter::EmptyArgs() {
    static const KTEventArgs emptyArgs;
    return emptyArgs;
}
