/*
 * Awake asks the channel to initialise; success starts RunStartup, while a reported failure or the
 * timeout goes to ChannelFailed, and _channelAnswered lets only the first of these act. An
 * exception from asking the channel or from the sequence ends the program through StartupFailed.
 * Separately, Launch counts its calls and loads the first level on the second. SetStartup has to
 * come before Awake, or nothing starts.
 */
#include "game/frame/managers/Frame.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"

void Frame::SetStartup(AbsFrameStartup* startup) { _startup = startup; }

void Frame::Awake() {
    Instance();  // the scene's Frame becomes the instance and is kept across scene loads
    engine::Application::SetRunInBackground(true);
    engine::Application::SetTargetFrameRate(60);
    // A build sets the two switches in the scene; the settings may override them.
    isOpenCheat = engine::Settings::GetBool("open-cheat", isOpenCheat);
    isClosePAY = engine::Settings::GetBool("close-pay", isClosePAY);

    // Listening begins before the channel is asked, so a configuration that finishes early still
    // counts as one of the two Launch calls.
    EventCenter::AddListener(EventCode::Frame_RemoteConfigFinish, EventHandler(this, &Frame::OnRemoteConfigFinish));
    managerList.clear();
    if (!_startup) {
        engine::Log::Error("Startup: no start-up sequence is installed, so the game cannot start");
        return;
    }
    // The channel's callbacks capture this reference and test it, because an answer can come after
    // the Frame is gone.
    const engine::Ref<Frame> self(this);
    try {
        InitChannel(self);
    } catch (const std::exception& e) {
        StartupFailed(e);
        return;
    }
    // The channel may answer inside InitSdk itself, and then there is no wait to start.
    if (!_channelAnswered) {
        WaitForChannel(engine::Settings::GetFloat("sdk-init-timeout", ChannelTimeOutSeconds)).SetOwner(self);
    }
}

void Frame::InitChannel(const engine::Ref<Frame>& self) {
    _startup->InitSdk(
        [self] {
            // A success that comes twice, or after the timeout was reported, must not start the
            // sequence again.
            if (!self || self->_channelAnswered) return;
            self->_channelAnswered = true;
            self->RunStartup().SetOwner(self);
        },
        [self] {
            if (self) self->ChannelFailed("渠道初始化失败");
        });
}

// A start-up step that throws (bad content, say) ends the start-up and the program with its reason.
engine::Task<> Frame::RunStartup() {
    // The try in Awake has been left once the sequence resumes from a wait, so its exceptions are
    // caught here.
    try {
        co_await _startup->Run(*this);
    } catch (const std::exception& e) {
        StartupFailed(e);
    }
}

void Frame::StartupFailed(const std::exception& error) {
    engine::Log::ErrorF("Startup: the game cannot start: {0}", error.what());
    engine::Application::Fail(error.what());
}

// Real time: nothing in the game runs yet that could pause it.
engine::Task<> Frame::WaitForChannel(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // A success does not cancel this wait, so the flag is tested again when it ends.
    if (!_channelAnswered) ChannelFailed(fmt::format("渠道{0}秒内没有初始化成功", seconds));
}

void Frame::ChannelFailed(const std::string& reason) {
    if (_channelAnswered) return;
    // Set before reporting, so a late success is ignored once the player has been told to restart.
    _channelAnswered = true;
    engine::Log::ErrorF("Startup: the game cannot start: {0}", reason);
    _startup->ShowFailure(reason + "，请重新启动游戏", ChannelFailureToastSeconds);
}

void Frame::OnDestroy() {
    EventCenter::RemoveListener(EventCode::Frame_RemoteConfigFinish, EventHandler(this, &Frame::OnRemoteConfigFinish));
    MonoSingleton<Frame>::OnDestroy();
}

void Frame::OnRemoteConfigFinish(const std::any&, const KTEventArgs&) { Launch(); }

void Frame::Launch() {
    // The count before the call decides: 0 does nothing, 1 loads the level, 2 and above do
    // nothing.
    const int before = finishCount++;
    engine::Log::InfoF("Startup: Launch #{0}", finishCount);
    if (before == 1 && _startup) _startup->LoadFirstLevel();
}

void Frame::InitSingleManager(AbsManager* manager) {
    managerList.push_back(manager);
    manager->Init();
    // Only a callable is queued, so AfterInitWait does not begin until AfterInit reaches it; a
    // manager whose Init throws queues nothing.
    ManagerAfterInit.push_back([manager] { return manager->AfterInitWait(); });
}

engine::Camera* Frame::MainCamera() {
    if (!mainCamera || mainCamera->IsDestroyed()) mainCamera = engine::Camera::main();
    return mainCamera.get();
}

int Frame::fpsLevel() { return _startup ? _startup->DeviceTier() : 0; }

float Frame::timeSceneBeginLoading() const { return engine::Time::realtimeSinceStartup() - beginLoadingTime; }

bool Frame::CheckNetWork() {
    return engine::DeviceInfo::NetworkReachability() != engine::NetworkReachability::NotReachable;
}

// One step at a time, in registration order; a step added while the pass runs is reached too.
engine::Task<> Frame::AfterInit() {
    for (std::size_t i = 0; i < ManagerAfterInit.size(); ++i) {
        // The step is copied because the vector may grow and move its elements while this one is
        // suspended.
        std::function<engine::Task<>()> step = ManagerAfterInit[i];
        co_await step();
    }
    ManagerAfterInit.clear();
}

Frame* Frame::Running() { return engine::Object::FindObjectOfType<Frame>(true); }
