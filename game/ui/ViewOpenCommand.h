#pragma once

#include <any>
#include <functional>

#include "game/ui/ViewCode.h"

class AbsViewBase;

// Opens a screen: built with Create, adjusted with the setters, handed to the screen manager by Execute.
class ViewOpenCommand {
public:
    static ViewOpenCommand Create(const ViewCode& viewCode, std::any viewData);

    ViewOpenCommand& SetCloseLast(bool isCloseLast);
    ViewOpenCommand& SetNeedGetInAnim(bool isNeedGetInAnim, std::function<void(AbsViewBase*)> afterGetInAnim,
                                      bool isGetInAnimFinishImmediately);
    ViewOpenCommand& SetIsNeedLastGetOutAnim(bool isNeedLastGetOutAnim);
    void Execute() const;

    const ViewCode* viewCode = nullptr;
    std::any viewData;
    bool isCloseLast = false;
    bool isNeedGetInAnim = true;
    bool isGetInAnimFinishImmediately = false;
    bool isNeedLastGetOutAnim = true;
    std::function<void(AbsViewBase*)> afterGetInAnim;
};

class ViewCommandExtend {
public:
    // The third argument has no effect.
    static ViewOpenCommand CreateOpenCommand(const ViewCode& viewCode, std::any viewData,
                                             bool isShowIntersSwitch = false);
};
