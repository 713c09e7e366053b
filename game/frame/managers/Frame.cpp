#include "game/frame/managers/Frame.h"

#include <fmt/format.h>

#include "engine/assets/Addressables.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LogViewer.h"
#include "engine/platform/Settings.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/frame/managers/GameSetting.h"
#include "game/frame/managers/LoadingData.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/frame/nettime/NetTime.h"
#include "game/frame/sound/SoundManager.h"
#include "game/garage/GarageManager.h"
#include "game/progression/GuideManager.h"
#include "game/progression/PassManager.h"
#include "game/progression/TaskManager.h"
#include "game/progression/TreasureManager.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/sdk/services/MyCloudControlManager.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/sdk/facade/VeltoSdk.h"
#include "game/shop/ItemManager.h"
#include "game/shop/SalePopupWindowManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/RedDotManager.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/InputManager.h"
#include "game/world/MyCarAIManager.h"
#include "game/world/RadialBlur.h"
#include "game/world/RendererData.h"

SR_COMPONENT(Frame, isOpenCheat, isClosePAY)

void Frame::PrepareFirstScene() {
    engine::SceneLoader::Install();
    // Naming each type links its registration into the program.
    engine::ComponentType::Of<Frame>();
    engine::ComponentType::Of<MonoAssist>();
    engine::ComponentType::Of<MyVexlorCaller>();
    engine::ComponentType::Of<MyAdsManager>();
    engine::ComponentType::Of<AbsUIManagerBase>();
    engine::ComponentType::Of<SoundManager>();
    engine::ComponentType::Of<GameSetting>();
    engine::ComponentType::Of<engine::LogViewer>();
}

void Frame::Awake() {
    Instance();  // the scene's Frame becomes the instance and is kept across scene loads
    engine::Application::SetRunInBackground(true);
    engine::Application::SetTargetFrameRate(60);
    // A build sets the two switches in the scene; the settings may override them.
    isOpenCheat = engine::Settings::GetBool("open-cheat", isOpenCheat);
    isClosePAY = engine::Settings::GetBool("close-pay", isClosePAY);

    EventCenter::AddListener(EventCode::Frame_RemoteConfigFinish, EventHandler(this, &Frame::OnRemoteConfigFinish));
    managerList.clear();
    const engine::Ref<Frame> self(this);
    VeltoSdk::Instance()->InitSdk(
        [self] {
            if (!self || self->_channelAnswered) return;
            self->_channelAnswered = true;
            self->AfterInitSuccess().SetOwner(self);
        },
        [self] {
            if (self) self->ChannelFailed("渠道初始化失败");
        });
    if (!_channelAnswered) {
        WaitForChannel(engine::Settings::GetFloat("sdk-init-timeout", ChannelTimeOutSeconds)).SetOwner(self);
    }
}

// Real time: nothing in the game runs yet that could pause it.
engine::Task<> Frame::WaitForChannel(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (!_channelAnswered) ChannelFailed(fmt::format("渠道{0}秒内没有初始化成功", seconds));
}

void Frame::ChannelFailed(const std::string& reason) {
    if (_channelAnswered) return;
    _channelAnswered = true;
    engine::Log::ErrorF("启动：{0}，游戏无法开始", reason);
    VeltoSdk::Instance()->ShowToast(reason + "，请重新启动游戏", false, ChannelFailureToastSeconds);
}

void Frame::OnDestroy() {
    EventCenter::RemoveListener(EventCode::Frame_RemoteConfigFinish, EventHandler(this, &Frame::OnRemoteConfigFinish));
    MonoSingleton<Frame>::OnDestroy();
}

void Frame::OnRemoteConfigFinish(const std::any&, const KTEventArgs&) { Launch(); }

void Frame::Launch() {
    const int before = finishCount++;
    engine::Log::InfoF("启动：Launch 第{0}次", finishCount);
    if (before == 1) GameManager::Instance()->RealLoadNextLevel();
}

void Frame::InitSingleManager(AbsManager* manager) {
    managerList.push_back(manager);
    manager->Init();
    ManagerAfterInit.push_back([manager] { return manager->AfterInitWait(); });
}

engine::Camera* Frame::MainCamera() {
    if (!mainCamera || mainCamera->IsDestroyed()) mainCamera = engine::Camera::main();
    return mainCamera.get();
}

int Frame::fpsLevel() { return static_cast<int>(PerformanceTool::currentFpsLevel); }

float Frame::timeSceneBeginLoading() const { return engine::Time::realtimeSinceStartup() - beginLoadingTime; }

bool Frame::CheckNetWork() {
    return engine::DeviceInfo::NetworkReachability() != engine::NetworkReachability::NotReachable;
}

// Nothing here catches: an exception ends the sequence at its step and reaches the log as an unobserved
// task failure; the managers after it stay uninitialised and the level never loads.
engine::Task<> Frame::AfterInitSuccess() {
    engine::Log::Info("启动：渠道初始化成功");
    ManagerAfterInit.clear();
    InitSingleManager(MyUploadManager::Instance());
    MyUploadManager::Instance()->DoEventMultipleTlm(UploadEventTlmEnum::startAPP_loading, {"view_state", "首帧"});

    AbsUIManagerBase::Instance()->Init();
    LoadingData loading;
    loading.loadingProcessDelegate = [self = engine::Ref<Frame>(this)] { return self ? self->loadingProgress : 0.0f; };
    loading.isDone = false;
    loading.isShowBeginButton = true;
    ViewCommandExtend::CreateOpenCommand(ViewCode::Loading, loading, true).Execute();

    co_await engine::Delay(100);
    MyAdsManager::Instance()->Init();
    loadingProgress = 0.3f;
    co_await InitAddressable();
    loadingProgress = 0.9f;
    co_await InitManager();
    engine::Log::Info("启动：管理器初始化完成");

    beginLoadingTime = engine::Time::realtimeSinceStartup();
    PerformanceAssess();
    ResetBlur();
    Il8nManager::Instance()->ChangeIl8nTyp(Il8nCountry::Chinese, true);
    Launch();
}

engine::Task<> Frame::InitAddressable() {
    co_await engine::Addressables::InitializeAsync().Task();
    engine::Log::Info("启动：资源系统初始化完成");
}

engine::Task<> Frame::InitManager() {
    NetTime::Init();
    InitSingleManager(MyAAManager::Instance());
    InitSingleManager(Il8nManager::Instance());
    InitSingleManager(InputManager::Instance());
    InitSingleManager(MyCloudControlManager::Instance());
    InitSingleManager(ItemManager::Instance());
    InitSingleManager(ShopManager::Instance());
    InitSingleManager(TaskManager::Instance());
    InitSingleManager(PassManager::Instance());
    InitSingleManager(TreasureManager::Instance());
    InitSingleManager(SalePopupWindowManager::Instance());
    InitSingleManager(MyCarAIManager::Instance());
    InitSingleManager(GarageManager::Instance());
    InitSingleManager(GameManager::Instance());
    InitSingleManager(GuideManager::Instance());
    InitSingleManager(BossManager::Instance());
    InitSingleManager(RedDotManager::Instance());
    InitSingleManager(BikeControlManager::I());
    co_await AfterInit();
}

// One step at a time, in registration order; a step added while the pass runs is reached too.
engine::Task<> Frame::AfterInit() {
    for (std::size_t i = 0; i < ManagerAfterInit.size(); ++i) {
        std::function<engine::Task<>()> step = ManagerAfterInit[i];
        co_await step();
    }
    ManagerAfterInit.clear();
}

void Frame::PerformanceAssess() {
    const int stored = engine::EncryptedPrefs::GetInt(PerformanceTool::PERFORMANCE_CURRENT_LEVEL, -1);
    if (stored < 0 || stored > 3) {
        const float score = (static_cast<float>(engine::DeviceInfo::ProcessorFrequencyMHz()) / 3000.0f +
                             static_cast<float>(engine::DeviceInfo::SystemMemoryMB()) / 8000.0f) *
                            50.0f;
        engine::EncryptedPrefs::SetFloat(PerformanceTool::PERFORMANCE_SCORE, score);
    }
    PerformanceTool::InitPerformanceLevelByNewScore(MainCamera());
    static constexpr const char* tierNames[] = {"低", "中", "高", "最高"};
    MyUploadManager::Instance()->SetUserProperty({"game_performance", tierNames[fpsLevel()]});
}

void Frame::ResetBlur() {
    engine::Ref<RendererData> renderer = engine::Resources::Load<RendererData>("DrawpathAsset_Renderer");
    if (!renderer) {
        engine::Log::Warning("启动：找不到渲染设置 DrawpathAsset_Renderer，径向模糊未重置");
        return;
    }
    if (RadialBlur* blur = renderer->FindFeature<RadialBlur>()) blur->mySetting.intensity = 0;
}
