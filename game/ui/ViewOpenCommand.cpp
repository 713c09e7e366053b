/*
 * Collects the options for opening a screen and hands them to the screen manager. Create fills in
 * the code and the payload, the setters adjust the rest on the same object and return it for
 * chaining, and Execute passes the command on.
 */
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

// Sets three options in one go, so a call also replaces a callback set before; an empty one clears
// it.
ViewOpenCommand& ViewOpenCommand::SetNeedGetInAnim(bool needGetInAnim, std::function<void(AbsViewBase*)> after,
                                                   bool finishImmediately) {
    isNeedGetInAnim = needGetInAnim;
    afterGetInAnim = std::move(after);
    isGetInAnimFinishImmediately = finishImmediately;
    return *this;
}

ViewOpenCommand& ViewOpenCommand::SetIsNeedLastGetOutAnim(bool needLastGetOutAnim,
                                                          std::function<void(AbsViewBase*)>, bool) {
    isNeedLastGetOutAnim = needLastGetOutAnim;
    return *this;
}

ViewOpenCommand& ViewOpenCommand::SetIsNeedGrabScreenBlur(bool isNeed) {
    isNeedGrapScreenBlurBeforeOpen = isNeed;
    return *this;
}

void ViewOpenCommand::Execute() const { AbsUIManagerBase::Instance()->ExecuteCommand(*this); }
