/*
 * Builds a close request from a screen code plus options and passes it to the screen manager. The
 * setters change only the command and return it, so calls can be chained; the manager hears of it
 * when Execute runs.
 */
#include "game/ui/ViewCloseCommand.h"

#include "game/ui/AbsUIManagerBase.h"

ViewCloseCommand ViewCloseCommand::Create(const ViewCode& viewCode) {
    ViewCloseCommand command;
    // Only the address is kept, so the code must outlive the command, as the static codes in
    // ViewCode do.
    command.viewCode = &viewCode;
    return command;
}

ViewCloseCommand ViewCloseCommand::Create(const ViewCode& viewCode, bool showLast, bool close) {
    ViewCloseCommand command = Create(viewCode);
    command.isShowLast = showLast;
    command.isClose = close;
    return command;
}

ViewCloseCommand& ViewCloseCommand::SetIsClose(bool close) {
    isClose = close;
    return *this;
}

ViewCloseCommand& ViewCloseCommand::SetIsNeedGetOutAnim(bool need) {
    isNeedGetOutAnim = need;
    return *this;
}

// Writes both flags: leaving out the second argument sets it back to false.
ViewCloseCommand& ViewCloseCommand::SetIsShowLast(bool showLast, bool lastFinishImmediately) {
    isShowLast = showLast;
    isNeedLastAnimFinishImmediately = lastFinishImmediately;
    return *this;
}

void ViewCloseCommand::Execute() const { AbsUIManagerBase::Instance()->ExecuteCommand(*this); }
