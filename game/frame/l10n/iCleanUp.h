#pragma once

// Something a screen tidies away when it closes.
class iCleanUp {
public:
    virtual ~iCleanUp() = default;
    virtual void CleanUp() = 0;
};
