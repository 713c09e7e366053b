#include "game/ui/ViewOpenCommand.h"

#include "game/ui/AbsUIManagerBase.h"

ViewOpenCommand ViewOpenCommand::Create(const ViewCode& viewCode, std::any viewData) {
    ViewOpenCommand command;
    command.viewCode = &viewCode;
    command.viewData = std::move(viewData);
    return command;
}

ViewOpenCommand& ViewOpenCommand::SetCloseLast(bool close) {
    isCloseLast = close;
    return *this;
}

ViewOpenCommand& ViewOpenCommand::SetNeedGetInAnim(bool needGetInAnim, std::function<void(AbsViewBase*)> after,
                                                   bool finishImmediately) {
    isNeedGetInAnim = needGetInAnim;
    afterGetInAnim = std::move(after);
    isGetInAnimFinishImmediately = finishImmediately;
    return *this;
}

ViewOpenCommand& ViewOpenCommand::SetIsNeedLastGetOutAnim(bool needLastGetOutAnim) {
    isNeedLastGetOutAnim = needLastGetOutAnim;
    return *this;
}

void ViewOpenCommand::Execute() const { AbsUIManagerBase::Instance()->OpenView(*this); }

ViewOpenCommand ViewCommandExtend::CreateOpenCommand(const ViewCode& viewCode, std::any viewData, bool) {
    return ViewOpenCommand::Create(viewCode, std::move(viewData));
}
