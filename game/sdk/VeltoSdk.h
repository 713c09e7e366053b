#pragma once

#include <functional>

// The SDK facade over the channel of the build. The default channel answers at once.
class VeltoSdk {
public:
    static VeltoSdk* Instance();

    // The default channel logs one line and calls `success` at once; it never calls `fail`.
    void InitSdk(const std::function<void()>& success, const std::function<void()>& fail);
};
