#pragma once

#include <functional>

// Returns the progress a Loading screen shows, 0..1.
using LoadingProcessDelegate = std::function<float()>;

// The Loading screen's view data.
struct LoadingData {
    LoadingProcessDelegate loadingProcessDelegate;
    std::function<void()> onFinish;  // run when the screen closes while isDone is set
    bool isDone = false;             // the screen closes itself on its next frame
    bool isShowBeginButton = false;
};
