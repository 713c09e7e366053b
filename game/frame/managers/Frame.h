#pragma once

#include <any>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/frame/managers/AbsFrameStartup.h"
#include "game/frame/managers/AbsManager.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/frame/singletons/MonoSingleton.h"
#include "game/frame/records/PayResult.h"

// The root component of the game, on the first scene and kept for the whole run. It owns the start-up: it
// waits for the channel SDK, then runs the start-up sequence (Loading screen, asset system, every manager in a
// fixed order, their after-initialisation steps one at a time, the device rating), and lets the level flow load
// the first level once both the start-up and the remote configuration are done. The steps that reach the
// subsystems above the frame come from the start-up installed with SetStartup.
class Frame : public MonoSingleton<Frame> {
public:
    // Creation: run in the background at 60 frames per second, listen for the remote configuration and ask
    // the channel to initialise; the start-up sequence begins when the channel reports success. A channel
    // that reports failure, or nothing within the setting "sdk-init-timeout" seconds (15 by default), stops
    // the start-up with an error in the log and a message on the screen.
    void Awake() override;
    void OnDestroy() override;

    // Counts calls; the second one (start-up finished and remote configuration answered, in either order)
    // loads the first level. Later calls do nothing.
    void Launch();
    // Registers a manager: listed, initialised at once, its after-initialisation step queued.
    void InitSingleManager(AbsManager* manager);

    // The scene's main camera, looked up on first use and again whenever the kept one is gone.
    static engine::Camera* MainCamera();
    // The device tier, 0..3, as the game's start-up reports it (0 without one).
    static int fpsLevel();
    // Seconds since the start-up handed over to the level flow.
    float timeSceneBeginLoading() const;
    static bool CheckNetWork();
    // The scene's frame, never creating one: without a frame there is no start-up (tests of single parts).
    static Frame* Running();

    // The scene the program starts with.
    static constexpr const char* FirstScene = "Main";
    static constexpr float ChannelTimeOutSeconds = 15;
    static constexpr float ChannelFailureToastSeconds = 600;
    // The game's start-up steps; a Frame created without them logs an error and starts nothing.
    static void SetStartup(AbsFrameStartup* startup);
    // The after-initialisation pass: every queued step, one at a time, in registration order.
    engine::Task<> AfterInit();

    std::vector<std::function<engine::Task<>()>> ManagerAfterInit;
    float beginLoadingTime = 0;
    float loadingProgress = 0;
    bool isOpenCheat = false;
    bool isClosePAY = false;
    std::vector<PayResult> additionalPaySuccessList;
    int finishCount = 0;
    std::vector<AbsManager*> managerList;
    bool isInitFinish = false;

private:
    static inline engine::Ref<engine::Camera> mainCamera;
    static inline AbsFrameStartup* _startup = nullptr;
    // The channel answered, or its failure was reported: whatever comes later is ignored.
    bool _channelAnswered = false;

    void InitChannel(const engine::Ref<Frame>& self);
    engine::Task<> RunStartup();
    void StartupFailed(const std::exception& error);
    engine::Task<> WaitForChannel(float seconds);
    void ChannelFailed(const std::string& reason);
    void OnRemoteConfigFinish(const std::any& sender, const KTEventArgs& args);
};
