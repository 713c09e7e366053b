#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/frame/singletons/MonoDestroySingleton.h"
#include "game/ui/AbsViewBase.h"
#include "game/ui/ViewOpenCommand.h"

// The screen manager on the root canvas. Until the screen framework is built it opens the Loading screen
// stand-in and records every other open it is asked for.
class AbsUIManagerBase : public MonoDestroySingleton<AbsUIManagerBase> {
public:
    // Makes this component the instance; called once by the start-up before the first screen opens.
    void Init();
    void OpenView(const ViewOpenCommand& command);

    // The open screens, the last one on top.
    std::vector<engine::Ref<AbsViewBase>> viewList;
};
