#pragma once

#include "engine/core/Component.h"

// A vehicle model's own reaction to its rider's pose changes.
class AbsRoleControllerHandler : public engine::Component {
public:
    virtual void OnIdle() = 0;
    virtual void OnStand() = 0;
    virtual void OnDrive() = 0;
    virtual void OnDriveSpeed() = 0;
};
