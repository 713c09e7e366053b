#pragma once

#include <map>

class ILevelProgress;

// Every racer's progress, broadcast after each ranking.
class AllCarProgress {
public:
    std::map<int, ILevelProgress*> dic;  // by opponent id
    ILevelProgress* playerProgress = nullptr;
};
