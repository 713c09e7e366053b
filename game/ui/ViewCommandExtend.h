/*
 * Forwards to the Create functions of the open and close commands and returns the command by
 * value. The caller can still adjust it with the setters and must call Execute for it to take
 * effect.
 */
#pragma once

#include <any>

#include "game/ui/ViewCloseCommand.h"
#include "game/ui/ViewOpenCommand.h"

// Shorthands for the two commands.
class ViewCommandExtend {
public:
    // The third argument has no effect.
    static ViewOpenCommand CreateOpenCommand(const ViewCode& viewCode, std::any viewData,
                                             bool isShowIntersSwitch = false) {
        (void)isShowIntersSwitch;
        return ViewOpenCommand::Create(viewCode, std::move(viewData));
    }
    // Keeps the defaults: close the screen and show the one below.
    static ViewCloseCommand CreateCloseCommand(const ViewCode& viewCode) { return ViewCloseCommand::Create(viewCode); }
    static ViewCloseCommand CreateCloseCommand(const ViewCode& viewCode, bool isShowLast, bool isClose) {
        return ViewCloseCommand::Create(viewCode, isShowLast, isClose);
    }
};
