#include "game/ui/GameUIModule.h"

#include "engine/assets/Fields.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewLoading.h"

void RegisterGameUIModule() {
    SR_TYPE(AbsUIManagerBase);
    SR_TYPE(ViewLoading);
}
