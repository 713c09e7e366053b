/*
 * Carries the game from a bare frame to launched play by calling the subsystems in a fixed order.
 * PrepareFirstScene installs the start-up object and makes the first scene loadable. Run then
 * builds the UI layers, opens the loading screen, and brings up adverts, the resource system and
 * the managers, before it picks the performance tier and launches the frame. Progress travels
 * through frame.loadingProgress, which the loading screen reads through a delegate. Each awaited
 * step must finish before the next begins.
 */
#include "game/startup/GameStartup.h"

#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/startup/ProjectSettings.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LogViewer.h"
#include "engine/storage/Prefs.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/frame/managers/Frame.h"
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
#include "game/sdk/facade/VeltoSdk.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/sdk/services/MyCloudControlManager.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/shop/ItemManager.h"
#include "game/shop/SalePopupWindowManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/ViewCommandExtend.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/InputManager.h"
#include "game/world/ai/MyCarAIManager.h"
#include "game/world/effects/RadialBlur.h"
#include "game/world/RendererData.h"

void GameStartup::Install() {
    // Static, so the pointer handed to Frame stays valid until the program ends.
    static GameStartup startup;
    Frame::SetStartup(&startup);
}

void GameStartup::PrepareFirstScene() {
    Install();
    engine::SceneLoader::Install();
    // Layers and tags before any template names one.
    engine::ProjectSettings::Load();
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

void GameStartup::InitSdk(std::function<void()> success, std::function<void()> fail) {
    VeltoSdk::Instance()->InitSdk(std::move(success), std::move(fail));
}

void GameStartup::ShowFailure(const std::string& message, float seconds) {
    VeltoSdk::Instance()->ShowToast(message, false, seconds);
}

void GameStartup::LoadFirstLevel() { GameManager::Instance()->RealLoadNextLevel(); }

int GameStartup::DeviceTier() const { return static_cast<int>(PerformanceTool::currentFpsLevel); }

engine::Task<> GameStartup::Run(Frame& frame) {
    engine::Log::Info("Startup: channel initialised");
    // Emptied before the first InitSingleManager call, so entries left from an earlier run do not
    // carry over.
    frame.ManagerAfterInit.clear();
    frame.InitSingleManager(MyUploadManager::Instance());
    MyUploadManager::Instance()->DoEventMultipleTlm(UploadEventTlmEnum::startAPP_loading, {"view_state", "首帧"});

    // Must precede the loading screen: screens are instantiated under the view root that this call
    // creates.
    AbsUIManagerBase::Instance()->Init();
    LoadingData loading;
    // The delegate holds a Ref and tests it, so a loading screen that outlives the frame reads 0
    // instead of touching a destroyed object.
    loading.loadingProcessDelegate = [self = engine::Ref<Frame>(&frame)] {
        return self ? self->loadingProgress : 0.0f;
    };
    loading.isDone = false;
    loading.isShowBeginButton = true;
    ViewCommandExtend::CreateOpenCommand(ViewCode::Loading, loading, true).Execute();

    co_await engine::Delay(100);
    MyAdsManager::Instance()->Init();
    // Progress is set by hand at step boundaries: 0.3 before the resource system, 0.9 before the
    // managers. The bar has no finer source in between.
    frame.loadingProgress = 0.3f;
    co_await InitAddressable();
    frame.loadingProgress = 0.9f;
    co_await InitManager(frame);
    engine::Log::Info("Startup: managers initialised");

    // Taken after the managers are ready, so their initialisation time is not counted from this
    // mark.
    frame.beginLoadingTime = engine::Time::realtimeSinceStartup();
    PerformanceAssess();
    ResetBlur();
    Il8nManager::Instance()->ChangeIl8nTyp(Il8nCountry::Chinese, true);
    frame.Launch();
}

engine::Task<> GameStartup::InitAddressable() {
    // Run raises the progress to 0.9 only after this completes, and InitManager starts later
    // still.
    co_await engine::Addressables::InitializeAsync().Task();
    engine::Log::Info("Startup: resource system initialised");
}

engine::Task<> GameStartup::InitManager(Frame& frame) {
    NetTime::Init();
    frame.InitSingleManager(MyAAManager::Instance());
    frame.InitSingleManager(Il8nManager::Instance());
    frame.InitSingleManager(InputManager::Instance());
    frame.InitSingleManager(MyCloudControlManager::Instance());
    frame.InitSingleManager(ItemManager::Instance());
    frame.InitSingleManager(ShopManager::Instance());
    frame.InitSingleManager(TaskManager::Instance());
    frame.InitSingleManager(PassManager::Instance());
    frame.InitSingleManager(TreasureManager::Instance());
    frame.InitSingleManager(SalePopupWindowManager::Instance());
    frame.InitSingleManager(MyCarAIManager::Instance());
    frame.InitSingleManager(GarageManager::Instance());
    frame.InitSingleManager(GameManager::Instance());
    frame.InitSingleManager(GuideManager::Instance());
    frame.InitSingleManager(BossManager::Instance());
    frame.InitSingleManager(RedDotManager::Instance());
    frame.InitSingleManager(BikeControlManager::I());
    // Awaited last, so the after-initialisation pass starts when each manager above has been
    // through InitSingleManager.
    co_await frame.AfterInit();
}

void GameStartup::PerformanceAssess() {
    // A missing entry reads as -1 and so counts as out of range. A stored tier from 0 to 3 skips
    // the measurement and leaves the saved score as it is.
    const int stored = engine::EncryptedPrefs::GetInt(PerformanceTool::PERFORMANCE_CURRENT_LEVEL, -1);
    if (stored < 0 || stored > 3) {
        // 3000 MHz and 8000 MB give (1 + 1) * 50 = 100; 1500 MHz and 4000 MB give (0.5 + 0.5) * 50
        // = 50. There is no upper limit, so stronger devices score above 100.
        const float score = (static_cast<float>(engine::DeviceInfo::ProcessorFrequencyMHz()) / 3000.0f +
                             static_cast<float>(engine::DeviceInfo::SystemMemoryMB()) / 8000.0f) *
                            50.0f;
        engine::EncryptedPrefs::SetFloat(PerformanceTool::PERFORMANCE_SCORE, score);
    }
    // Runs whether or not a new score was saved, and must come after the save so that it can find
    // the score.
    PerformanceTool::InitPerformanceLevelByNewScore(Frame::MainCamera());
    static constexpr const char* tierNames[] = {"低", "中", "高", "最高"};
    // The tier indexes four names, so it must lie between 0 and 3; a new tier needs a name here
    // too.
    MyUploadManager::Instance()->SetUserProperty({"game_performance", tierNames[Frame::fpsLevel()]});
}

void GameStartup::ResetBlur() {
    RendererData* renderer = RendererData::Main();
    if (!renderer) {
        engine::Log::Warning("Startup: no render settings DrawpathAsset_Renderer, so the radial blur is not reset");
        return;
    }
    // A renderer without the blur feature is left as it is.
    if (RadialBlur* blur = renderer->FindFeature<RadialBlur>()) blur->mySetting.intensity = 0;
}
