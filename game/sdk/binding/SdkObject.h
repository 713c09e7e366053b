#pragma once

// Root of the SDK layer's classes that are created by their full name (channel classes, result handlers).
class SdkObject {
public:
    virtual ~SdkObject() = default;
};
