#pragma once

class BikeControl;

enum class CarBodyControlState { None = 0, Grounded = 1, OffGroundWaiting = 2, Control = 3 };

// Keeps a vehicle upright once it has left the surface for a moment: a torque back to level pitch and roll
// until a wheel touches again. Belts of a loop and some control zones run it.
class CarBodyControl {
public:
    CarBodyControlState carBodyState = CarBodyControlState::None;
    float time = 0;
    float x = 0, z = 0;  // the last righting torque

    // Every frame: `offGroundTime` seconds without wheel contact hand the body to the control; `zeroVertical`
    // stops its climb or fall as the control takes over.
    void OnUpdate(BikeControl& car, float offGroundTime, bool zeroVertical, float deltaTime);
    // Every physics step while in control: a torque of `ratio` per radian back to level.
    void OnFixedUpdate(BikeControl& car, float ratio);

    // The signed angle (degrees) from `angle` back to level.
    static float Correct(float angle);
};
