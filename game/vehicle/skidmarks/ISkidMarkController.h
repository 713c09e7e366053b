#pragma once

class BikeControl;

// A tyre mark's emitter, driven by the vehicle's dressing.
class ISkidMarkController {
public:
    virtual ~ISkidMarkController() = default;
    // Binds the emitter to its vehicle and to the index of the skid-mark root it was made under.
    virtual void Init(BikeControl* controller, int index) = 0;
    virtual void Play() = 0;
    virtual void Break() = 0;
    virtual void Stop() = 0;
};
