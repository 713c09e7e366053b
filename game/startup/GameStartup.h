#pragma once

#include "game/frame/managers/AbsFrameStartup.h"

// The game's start-up: wires every subsystem into the frame's start-up. It sits above all of them, so that
// the frame and the subsystems need not know each other's managers.
class GameStartup : public AbsFrameStartup {
public:
    // Installs the start-up on the frame, makes scenes load from content and the first scene's component
    // types known to the loader.
    static void PrepareFirstScene();
    // Installs the start-up on the frame only.
    static void Install();

    void InitSdk(std::function<void()> success, std::function<void()> fail) override;
    void ShowFailure(const std::string& message, float seconds) override;
    // Nothing here catches: an exception ends the sequence at its step and reaches the log as an unobserved
    // task failure; the managers after it stay uninitialised and the level never loads.
    engine::Task<> Run(Frame& frame) override;
    void LoadFirstLevel() override;
    int DeviceTier() const override;

private:
    static engine::Task<> InitAddressable();
    // The network clock, then every manager after the analytics one in their fixed order, then their
    // after-initialisation pass.
    static engine::Task<> InitManager(Frame& frame);
    static void PerformanceAssess();
    static void ResetBlur();
};
