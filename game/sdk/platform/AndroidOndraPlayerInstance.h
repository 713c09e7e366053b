#pragma once

#include <string>

// The engine's player activity, reached by method name. This platform has no such activity: the methods the
// channel calls are served here ("ReportEvent" hands one analytics event to the analytics sink).
class AndroidOndraPlayerInstance {
public:
    void Call(const std::string& methodName, const std::string& param);
};
