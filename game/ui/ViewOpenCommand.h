#pragma once

#include <any>
#include <functional>

#include "game/ui/AbsViewCommand.h"

class AbsViewBase;

// Opens a screen: built with Create, adjusted with the setters, handed to the screen manager by Execute.
class ViewOpenCommand : public AbsViewCommand {
public:
    static ViewOpenCommand Create(const ViewCode& viewCode, std::any viewData);

    ViewOpenCommand& SetCloseLast(bool isCloseLast);
    ViewOpenCommand& SetNeedGetInAnim(bool isNeedGetInAnim, std::function<void(AbsViewBase*)> afterGetInAnim,
                                      bool isGetInAnimFinishImmediately);
    // The two trailing arguments some callers pass have no effect.
    ViewOpenCommand& SetIsNeedLastGetOutAnim(bool isNeedLastGetOutAnim,
                                             std::function<void(AbsViewBase*)> afterLastGetOutAnim = {},
                                             bool isLastGetOutAnimFinishImmediately = false);
    ViewOpenCommand& SetIsNeedGrabScreenBlur(bool isNeed);
    void Execute() const override;

    bool isCloseLast = false;  // acts only with isNeedLastGetOutAnim
    bool isNeedGetInAnim = true;
    bool isGetInAnimFinishImmediately = false;
    bool isNeedLastGetOutAnim = true;  // false: a pop-up, the screen below stays shown
    std::function<void(AbsViewBase*)> afterGetInAnim;
    bool isNeedGrapScreenBlurBeforeOpen = false;
};
