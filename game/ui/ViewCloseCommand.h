#pragma once

#include "game/ui/AbsViewCommand.h"

// Closes (or only hides) a screen and by default shows the one below it again.
class ViewCloseCommand : public AbsViewCommand {
public:
    static ViewCloseCommand Create(const ViewCode& viewCode);
    static ViewCloseCommand Create(const ViewCode& viewCode, bool isShowLast, bool isClose);

    ViewCloseCommand& SetIsClose(bool isClose);
    ViewCloseCommand& SetIsNeedGetOutAnim(bool isNeedGetOutAnim);
    ViewCloseCommand& SetIsShowLast(bool isShowLast, bool isNeedLastAnimFinishImmediately = false);
    void Execute() const override;

    bool isClose = true;  // false only hides the screen and keeps it in the list
    bool isShowLast = true;
    bool isNeedLastAnimFinishImmediately = false;
    bool isNeedGetOutAnim = true;
};
