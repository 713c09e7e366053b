#include "game/ui/AbsUIManagerBase.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/ViewLoading.h"

void AbsUIManagerBase::Init() { SetInstance(this); }

void AbsUIManagerBase::OpenView(const ViewOpenCommand& command) {
    std::erase_if(viewList, [](const engine::Ref<AbsViewBase>& view) { return !view; });
    engine::GameObject* object = engine::GameObject::Create(command.viewCode->Path, transform());
    AbsViewBase* view = nullptr;
    if (*command.viewCode == ViewCode::Loading) {
        view = object->AddComponent<ViewLoading>();
    } else {
        engine::Log::WarningF("UI: no view for {0} yet", command.viewCode->Path);
        view = object->AddComponent<AbsViewBase>();
    }
    view->ViewCode_ = command.viewCode;
    view->viewData = command.viewData;
    view->InitViewData();
    viewList.push_back(view);
    if (command.afterGetInAnim) command.afterGetInAnim(view);
}
