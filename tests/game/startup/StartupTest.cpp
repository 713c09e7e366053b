/*
 * Runs the whole start of the game on a faked device and watches it from the outside, through the
 * Frame, the log, the events and the stored preferences. The first level needs two launches, one
 * from the remote-configuration answer and one from the end of the start-up, and loads once
 * whichever comes last. A test channel can withhold its answers, which lets the tests set that
 * order or block the start altogether. Later tests cover device rating, language, the loading
 * screen, early purchases and the first scene.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "game/frame/FrameFixture.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/managers/GameSetting.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/frame/sound/SoundManager.h"
#include "game/garage/CarPaintAndUpgrade.h"
#include "game/garage/GarageManager.h"
#include "game/progression/GuideManager.h"
#include "game/progression/PassManager.h"
#include "game/progression/TaskManager.h"
#include "game/progression/TreasureManager.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/sdk/binding/AppConfigAsset.h"
#include "game/sdk/binding/SdkClassRegistry.h"
#include "game/sdk/channels/BaseSdk.h"
#include "game/sdk/facade/VeltoSdk.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/sdk/platform/ToastGUI.h"
#include "game/sdk/results/VeltoSdkPayResult.h"
#include "game/sdk/services/MyCloudControlManager.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/shop/ItemManager.h"
#include "game/startup/GameStartup.h"
#include "game/shop/SalePopupWindowManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/ViewLoading.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/InputManager.h"
#include "game/world/ai/MyCarAIManager.h"
#include "game/world/effects/RadialBlur.h"
#include "game/world/RendererData.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/widgets/Button.h"
#include "support/FakeDevice.h"

namespace {

// A channel that holds back what the test asks it to, bound through the name of the light channel's row.
class HeldChannel : public BaseSdk {
public:
    void InitSdk(SdkAction success, SdkAction fail) override {
        // When told not to answer, it keeps only the failure callback. Unless a test calls that,
        // the channel stays silent, which is how the timeout is reached.
        if (answersInit) return success();
        initFail = std::move(fail);
    }
    void RequestRemoteConfig(SdkTextAction complete) override { remoteAnswer = std::move(complete); }

    // Static because the facade creates the channel itself: the choice has to be made before there
    // is an instance to set it on.
    static inline bool answersInit = true;
    SdkAction initFail;
    SdkTextAction remoteAnswer;

protected:
    void OnCreate() override {}
};

// Runs during static initialisation, so the class is registered before the first test. The
// constant exists for this effect and isn't read.
const bool registered = SdkClassRegistry::Register<HeldChannel>("Velto.LightSdk");

class StartupTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The network clock asks nobody outside this machine.
        engine::Settings::Set("ntp-servers", "127.0.0.1");
        // Kept short, so that asking a local address that gives no time hardly delays the start.
        engine::Settings::Set("ntp-timeout-ms", "20");
        // 3000 MHz and 8000 MB, the middling values that the tests use unless they are about the
        // rating.
        FakeDevice(dataDir, 3000, 8000);
        GameStartup::Install();
    }


    // A Frame as a scene would hold it; its creation starts the start-up.
    Frame* StartFrame(bool isOpenCheat = false, bool isClosePAY = false) {
        engine::GameObject* object = engine::GameObject::Create("Frame");
        // Inactive while the component is added, so that the start-up doesn't begin before the two
        // switches are set. Activating the object below sets it off.
        object->SetActive(false);
        Frame* frame = object->AddComponent<Frame>();
        frame->isOpenCheat = isOpenCheat;
        frame->isClosePAY = isClosePAY;
        object->SetActive(true);
        return frame;
    }

    // Steps until the start-up has called Launch, at most two seconds.
    static bool RunStartup(Frame* frame, int expectedLaunches = 2) {
        // The default of two stands for the remote answer and the start-up's own end. A test that
        // withholds the answer asks for one, or this would run its full 120 steps and fail.
        for (int i = 0; i < 120 && frame->finishCount < expectedLaunches; ++i) engine::Runtime::Step();
        return frame->finishCount >= expectedLaunches;
    }

    static int LevelLoads() {
        int count = 0;
        // Counts over the log as it stands, so a test that starts the game several times has to
        // clear the log between the starts.
        for (const auto& entry : engine::Log::Entries()) count += entry.message.find("GameManager: loading the next level") != std::string::npos;
        return count;
    }

    // The next facade binds the held channel.
    static void UseHeldChannel(bool answersInit) {
        // Both settings are read when the facade comes up, so this has to be called before
        // StartFrame.
        HeldChannel::answersInit = answersInit;
        AppConfigAsset::Instance()->CHANNEL = AppChannel::Android_Light;
    }
    // The cast to a reference throws if the facade has bound some other channel, so a wrong
    // binding fails at once.
    static HeldChannel& Held() { return dynamic_cast<HeldChannel&>(*VeltoSdk::Instance()->sdk()); }
};

TEST_F(StartupTest, ManagersInitialiseInTheirFixedOrderAndTheFirstLevelLoadsOnce) {
    std::vector<std::pair<int, int>> atRemoteAnswer;  // (launch count, level loads) when the answer arrived
    Frame* frame = StartFrame();
    // The Frame is already listening by now, so its own launch is counted when this handler runs:
    // the pair expected below is one launch and no level.
    EventCenter::AddListener(EventCode::Frame_RemoteConfigFinish, EventHandler(this, [&](const std::any&, const KTEventArgs&) {
                                 atRemoteAnswer.emplace_back(frame->finishCount, LevelLoads());
                             }));
    // Up to the first wait: only the analytics manager, and the first milestone sent.
    ASSERT_EQ(frame->managerList.size(), 1u);
    EXPECT_EQ(frame->managerList[0], MyUploadManager::Instance());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "startAPP_loading view_state=首帧"));
    EXPECT_FLOAT_EQ(frame->loadingProgress, 0);

    ASSERT_TRUE(RunStartup(frame));

    const std::vector<AbsManager*> order = {
        MyUploadManager::Instance(), MyAAManager::Instance(),      Il8nManager::Instance(),
        InputManager::Instance(),    MyCloudControlManager::Instance(), ItemManager::Instance(),
        ShopManager::Instance(),     TaskManager::Instance(),      PassManager::Instance(),
        TreasureManager::Instance(), SalePopupWindowManager::Instance(), MyCarAIManager::Instance(),
        GarageManager::Instance(),   GameManager::Instance(),      GuideManager::Instance(),
        BossManager::Instance(),     RedDotManager::Instance(),    BikeControlManager::I(),
    };
    EXPECT_EQ(frame->managerList, order);
    // Steps leave the queue as they are run, so an empty queue means that the pass got to its end.
    EXPECT_TRUE(frame->ManagerAfterInit.empty());
    EXPECT_FLOAT_EQ(frame->loadingProgress, 0.9f);
    EXPECT_GT(frame->beginLoadingTime, 0.1f);
    // The default channel answers during the start-up: that counts, the level waits for the start-up's end.
    EXPECT_EQ(atRemoteAnswer, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(LevelLoads(), 1);

    // A second answer raises the count from 2 to 3, yet the level isn't loaded again.
    EventCenter::SendEvent(nullptr, EventCode::Frame_RemoteConfigFinish);
    EXPECT_EQ(frame->finishCount, 3);
    EXPECT_EQ(LevelLoads(), 1);
}

// Counts its calls, so a test can tell the immediate Init from the after-step that comes later.
// The step returns a finished task and holds nobody up.
class RecordingManager : public AbsManagerSingleton<RecordingManager> {
public:
    void Init() override { ++inits; }
    engine::Task<> AfterInitWait() override {
        ++afterSteps;
        return engine::Task<>::CompletedTask();
    }
    int inits = 0;
    int afterSteps = 0;
};

TEST_F(StartupTest, RegisteringAManagerInitialisesItAtOnceAndQueuesItsAfterStep) {
    Frame* frame = StartFrame();
    // The queue may already hold the steps of managers started before, so the test checks for
    // growth by one and not for a fixed size.
    const std::size_t queued = frame->ManagerAfterInit.size();
    RecordingManager* manager = RecordingManager::Instance();

    frame->InitSingleManager(manager);

    EXPECT_EQ(manager->inits, 1);
    // Registration only queues the step; it isn't run on the spot.
    EXPECT_EQ(manager->afterSteps, 0);
    EXPECT_EQ(frame->managerList.back(), manager);
    ASSERT_EQ(frame->ManagerAfterInit.size(), queued + 1);
    ASSERT_TRUE(RunStartup(frame));
    EXPECT_EQ(manager->afterSteps, 1);  // its step ran in the pass, once
    EXPECT_EQ(manager->inits, 1);
}

TEST_F(StartupTest, ARemoteAnswerAfterTheStartupLoadsTheLevelAtThatMoment) {
    UseHeldChannel(true);
    Frame* frame = StartFrame();
    // With the answer withheld, the end of the start-up is the only launch there can be.
    ASSERT_TRUE(RunStartup(frame, 1));
    // Ten more frames give a wrongly started level the time to show itself.
    Frames(10);
    EXPECT_EQ(frame->finishCount, 1);
    EXPECT_EQ(LevelLoads(), 0);

    // Asserted first because calling an empty function would throw and hide the real cause, that
    // the facade never asked.
    ASSERT_TRUE(Held().remoteAnswer);
    // An empty text counts as an answer. The launch and the level load happen inside this call,
    // with no frame in between.
    Held().remoteAnswer("");  // within the facade's three seconds
    EXPECT_EQ(frame->finishCount, 2);
    EXPECT_EQ(LevelLoads(), 1);
    EventCenter::SendEvent(nullptr, EventCode::Frame_RemoteConfigFinish);
    EXPECT_EQ(LevelLoads(), 1);
}

TEST_F(StartupTest, AChannelThatNeverSucceedsStopsTheStartupWithAMessage) {
    struct Case {
        const char* name;
        bool fails;  // the channel reports failure; else it stays silent
        int frames;  // until the failure shows
    };
    // At 60 frames a second, the three seconds set below take 180 frames, and one more lets the
    // failure show.
    for (const Case& c : {Case{"failure", true, 0}, Case{"silence", false, 3 * 60 + 1}}) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        // Without this, the error logged by the first case would fail the check for its absence in
        // the second.
        engine::Log::Clear();
        engine::Settings::Set("sdk-init-timeout", "3");
        UseHeldChannel(false);
        Frame* frame = StartFrame();
        // With game time standing still, the timeout can only be reached if it counts real frame
        // time.
        engine::Time::SetTimeScale(0);
        // For silence this is 181 - 2 = 179 frames, just short of the three seconds; the two
        // frames further down cross the limit. For a failure, one frame is enough for the channel
        // to be asked.
        Frames(c.frames == 0 ? 1 : c.frames - 2);
        EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "the game cannot start"));
        if (c.fails) Held().initFail();
        Frames(2);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "the game cannot start"));
        EXPECT_TRUE(ToastGUI::Instance()->IsPlaying);
        EXPECT_NE(ToastGUI::Instance()->TxtContent.find("请重新启动游戏"), std::string::npos);
        // The channel is waited for before the first manager is initialised, so a failed start
        // leaves none behind.
        EXPECT_TRUE(frame->managerList.empty());
        EXPECT_EQ(LevelLoads(), 0);
    }
}

TEST_F(StartupTest, AnAfterInitialisationStepThatCompletesLaterHoldsBackTheNext) {
    Frame* frame = StartFrame();
    // Lets the test decide when the step completes; until then the pass has to wait at it.
    engine::TaskCompletionSource<> slowStep;
    bool nextRan = false;
    // Queued while the start-up waits its first 100 ms: they run right after the analytics manager's step.
    frame->ManagerAfterInit.push_back([&] { return slowStep.Task(); });
    frame->ManagerAfterInit.push_back([&] {
        nextRan = true;
        return engine::Task<>::CompletedTask();
    });

    // About a second, far more than an ordinary start-up needs, so the missing second step is due
    // to the wait and not to a lack of time.
    Frames(60);
    EXPECT_FALSE(nextRan);
    EXPECT_EQ(frame->managerList.size(), 18u);  // every Init ran before the pass began
    EXPECT_EQ(frame->finishCount, 1);           // only the remote answer so far
    EXPECT_EQ(LevelLoads(), 0);

    slowStep.SetResult();
    // The pass resumes here, runs the remaining steps and makes the second launch, which loads the
    // level.
    Frames(2);
    EXPECT_TRUE(nextRan);
    EXPECT_TRUE(frame->ManagerAfterInit.empty());
    EXPECT_EQ(frame->finishCount, 2);
    EXPECT_EQ(LevelLoads(), 1);
}

TEST_F(StartupTest, AFailingStepEndsTheStartupAndIsLogged) {
    Frame* frame = StartFrame();
    frame->ManagerAfterInit.push_back(
        [] { return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("步骤失败"))); });

    Frames(60);
    // The one launch is the remote answer's. The start-up's own never comes, so the level stays
    // unloaded, and the exception's text reaches the log instead of being lost with the task.
    EXPECT_EQ(frame->finishCount, 1);
    EXPECT_EQ(LevelLoads(), 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "步骤失败"));
}

TEST_F(StartupTest, TheDeviceIsRatedFromTheStoredTierOrFromItsScore) {
    struct Case {
        int storedTier;  // -1: none
        int megahertz, megabytes;
        bool scoreStored;
        float score;
        FpsLevel tier;
        const char* property;
    };
    // The first row has a weak device but a stored tier, which wins, and no score is worked out.
    // The other scores fit megahertz / 60 + megabytes / 160: 3000 / 60 + 8000 / 160 = 50 + 50 =
    // 100, and 1200 / 60 + 4000 / 160 = 20 + 25 = 45.
    const Case cases[] = {
        {2, 1000, 2000, false, 0, FpsLevel::High, "game_performance=高"},
        {-1, 3000, 8000, true, 100, FpsLevel::High, "game_performance=高"},
        {-1, 4000, 16000, true, 166.666672f, FpsLevel::Best, "game_performance=最高"},
        {-1, 1200, 4000, true, 45, FpsLevel::Low, "game_performance=低"},
        {-1, 4000, 4000, true, 91.6666641f, FpsLevel::Mid, "game_performance=中"},  // small memory caps at Mid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property + std::to_string(c.megahertz));
        engine::Runtime::Reset();
        engine::Log::Clear();
        // Rating a device leaves its result in the preferences, and the next case would otherwise
        // be judged by it instead of by its own hardware.
        engine::EncryptedPrefs::DeleteAll();
        FakeDevice(dataDir, c.megahertz, c.megabytes);
        if (c.storedTier >= 0) engine::EncryptedPrefs::SetInt(PerformanceTool::PERFORMANCE_CURRENT_LEVEL, c.storedTier);

        ASSERT_TRUE(RunStartup(StartFrame()));

        EXPECT_EQ(engine::EncryptedPrefs::HasKey(PerformanceTool::PERFORMANCE_SCORE), c.scoreStored);
        if (c.scoreStored) {
            EXPECT_FLOAT_EQ(engine::EncryptedPrefs::GetFloat(PerformanceTool::PERFORMANCE_SCORE), c.score);
        }
        EXPECT_EQ(PerformanceTool::currentFpsLevel, c.tier);
        // The Frame passes the same tier on as a plain number, so the two have to agree.
        EXPECT_EQ(Frame::fpsLevel(), static_cast<int>(c.tier));
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, c.property));
    }
}

TEST_F(StartupTest, EveryStartEndsInChinese) {
    struct Case {
        const char* systemLanguage;
        int stored;  // -1: nothing stored
        int changeEvents;
    };
    // Stored 1 is English and 0 is Chinese. An event is due only when the language in force before
    // the forced change was another one.
    const Case cases[] = {
        {"zh_CN", 1, 1},   // the player chose English last time
        {"de_DE", -1, 1},  // the system language picked German
        {"zh_CN", -1, 0},  // already Chinese: nothing raised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.systemLanguage) + " stored " + std::to_string(c.stored));
        engine::Runtime::Reset();
        engine::EncryptedPrefs::DeleteAll();
        FakeDevice(dataDir, 3000, 8000);
        engine::Settings::Set("language", c.systemLanguage);
        if (c.stored >= 0) engine::EncryptedPrefs::SetInt(Il8nManager::Il8nCountrySaveKey, c.stored);
        std::vector<Il8nCountry> changes;
        // Added before the Frame exists, so that a change made early in the start-up is heard too.
        EventCenter::AddListener(EventCode::Il8n_Change, EventHandler(this, [&](const std::any&, const KTEventArgs& args) {
                                     changes.push_back(args.Get<Il8nCountry>());
                                 }));

        ASSERT_TRUE(RunStartup(StartFrame()));

        EXPECT_EQ(Il8nManager::Instance()->currentCountry, Il8nCountry::Chinese);
        EXPECT_EQ(changes.size(), static_cast<std::size_t>(c.changeEvents));
        for (Il8nCountry country : changes) EXPECT_EQ(country, Il8nCountry::Chinese);
        if (c.changeEvents > 0) {
            // Falls back to -1, so that a missing entry can't pass for Chinese, which is 0. This
            // is checked only where a change took place.
            EXPECT_EQ(engine::EncryptedPrefs::GetInt(Il8nManager::Il8nCountrySaveKey, -1), 0);
        }
    }
}

TEST_F(StartupTest, TheRadialBlurIsOffBeforeTheFirstLevel) {
    engine::Ref<RendererData> renderer = engine::Resources::Load<RendererData>("DrawpathAsset_Renderer");
    ASSERT_TRUE(renderer);
    RadialBlur* blur = renderer->FindFeature<RadialBlur>();
    ASSERT_NE(blur, nullptr);
    // Gives the shared asset a visible blur first; without that, a value of 0 at the end would
    // prove nothing.
    blur->mySetting.intensity = 0.8f;

    ASSERT_TRUE(RunStartup(StartFrame()));
    EXPECT_FLOAT_EQ(blur->mySetting.intensity, 0);
}

// The Loading screen follows the start-up's progress in its steps, never above 0.9, and leaves for good when
// the home screen opens over the first level.
TEST_F(StartupTest, TheLoadingScreenShowsTheStartupStepsUntilTheHomeScreenReplacesIt) {
    Frame* frame = StartFrame();
    AbsUIManagerBase* ui = AbsUIManagerBase::Instance();
    ASSERT_EQ(ui->viewList.size(), 1u);
    auto* loading = dynamic_cast<ViewLoading*>(ui->viewList[0].get());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->ViewCode_, &ViewCode::Loading);
    ASSERT_TRUE(loading->loadingData);
    EXPECT_TRUE(loading->loadingData->isShowBeginButton);
    EXPECT_FALSE(loading->loadingData->isDone);
    ASSERT_TRUE(loading->button_begin);
    EXPECT_TRUE(loading->button_begin->gameObject()->activeSelf());
    EXPECT_EQ(loading->tmp_load->text, "等待...");

    // Turns false once the view is destroyed, where the raw pointer would dangle. It ends the loop
    // below and is checked after it.
    const engine::Ref<ViewLoading> open(loading);
    std::vector<std::string> shown;  // each new text of the percentage label, in order
    for (int i = 0; i < 600 && open; ++i) {
        // Notes a text only when it differs from the last one, so the list holds the steps and not
        // one entry per frame.
        if (open->tmp_progress && (shown.empty() || shown.back() != open->tmp_progress->text))
            shown.push_back(open->tmp_progress->text);
        Frames(1);
    }
    // 90 % may not be drawn at all: the managers' start and the first level can take a single frame.
    const std::vector<std::string> steps{"0%", "30%", "90%"};
    ASSERT_GE(shown.size(), 2u);
    ASSERT_LE(shown.size(), steps.size()) << shown.back();
    // Compares only as many steps as were seen: 0% and 30% must be there in that order, and 90%
    // may follow.
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(shown.size())), shown);
    EXPECT_FLOAT_EQ(frame->loadingProgress, 0.9f);
    EXPECT_FALSE(open) << "the screen is destroyed, not only hidden";
    EXPECT_EQ(frame->finishCount, 2);
    EXPECT_EQ(LevelLoads(), 1);
    ASSERT_FALSE(ui->viewList.empty());
    EXPECT_EQ(*ui->viewList.back()->ViewCode_, ViewCode::Main) << "the home screen took its place";
    // Looks at the whole list, because a loading view left underneath would be covered by the home
    // screen and go unnoticed.
    for (const auto& view : ui->viewList) EXPECT_NE(*view->ViewCode_, ViewCode::Loading);
}

TEST_F(StartupTest, TheSwitchesComeFromTheSceneUnlessTheSettingsSayOtherwise) {
    struct Case {
        bool sceneCheat, scenePay;
        const char* cheatSetting;  // nullptr: not given
        const char* paySetting;
        bool cheat, pay;
    };
    // A missing setting leaves the scene's value alone. A given one wins in both directions:
    // "true" turns on a switch the scene has off, and "false" turns off one it has on.
    const Case cases[] = {
        {true, true, nullptr, nullptr, true, true},
        {false, false, "true", nullptr, true, false},
        {true, true, nullptr, "false", true, false},
    };
    for (const Case& c : cases) {
        engine::Runtime::Reset();
        engine::Settings::Reset();
        // The reset above has cleared the data directory as well, so it is set again before
        // anything can be stored.
        engine::Settings::Set("data-dir", dataDir.string());
        if (c.cheatSetting) engine::Settings::Set("open-cheat", c.cheatSetting);
        if (c.paySetting) engine::Settings::Set("close-pay", c.paySetting);
        Frame* frame = StartFrame(c.sceneCheat, c.scenePay);
        EXPECT_EQ(frame->isOpenCheat, c.cheat);
        EXPECT_EQ(frame->isClosePAY, c.pay);
    }
}

TEST_F(StartupTest, PurchasesBeforeTheHomeScreenAreQueuedOncePerOrder) {
    Frame* frame = StartFrame();
    std::vector<std::string> granted;
    EventCenter::AddListener(EventCode::Pay_Success, EventHandler(this, [&](const std::any&, const KTEventArgs& args) {
                                 granted.push_back(args.Get<std::string>());
                             }));

    // The same order reported twice, as can happen when a store repeats a result, must lead to one
    // entry.
    VeltoSdkPayResult::OnPayResult({true, "gold_1", "order-1", "", "", ""});
    VeltoSdkPayResult::OnPayResult({true, "gold_1", "order-1", "", "", ""});
    VeltoSdkPayResult::OnPayResult({true, "gold_2", "", "", "", ""});          // no order id: dropped
    VeltoSdkPayResult::OnPayResult({false, "gold_3", "order-3", "", "1", ""});  // failures are not queued
    ASSERT_EQ(frame->additionalPaySuccessList.size(), 1u);
    EXPECT_EQ(frame->additionalPaySuccessList[0].orderId, "order-1");
    EXPECT_TRUE(granted.empty());

    // Set by hand in place of reaching the home screen. From here on, a success is announced at
    // once instead of queued.
    frame->isInitFinish = true;
    VeltoSdkPayResult::OnPayResult({true, "gold_4", "order-4", "", "", ""});
    VeltoSdkPayResult::OnPayResult({false, "gold_5", "order-5", "", "2", "cancelled"});
    EXPECT_EQ(granted, (std::vector<std::string>{"gold_4"}));
    // The earlier order is still waiting: turning the flag on doesn't hand out the queue by
    // itself.
    EXPECT_EQ(frame->additionalPaySuccessList.size(), 1u);
}

TEST_F(StartupTest, TheMainCameraIsLookedUpAgainOnceTheKeptOneIsGone) {
    // Finding no camera isn't remembered: the call after the first camera is made looks again.
    EXPECT_EQ(Frame::MainCamera(), nullptr);
    auto makeCamera = [] {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->SetTag("MainCamera");
        return object->AddComponent<engine::Camera>();
    };
    engine::Camera* first = makeCamera();
    EXPECT_EQ(Frame::MainCamera(), first);
    engine::Camera* second = makeCamera();
    EXPECT_EQ(Frame::MainCamera(), first);  // kept while it lives

    engine::Object::Destroy(first->gameObject());
    // Gives the destruction a frame to take effect before the next lookup.
    Frames(1);
    EXPECT_EQ(Frame::MainCamera(), second);
}

// A fresh start owns and selects the first vehicle, which waits on the first level's start dressed in its
// record's paint and with its table's top speed.
TEST_F(StartupTest, AFreshStartPutsTheFirstVehicleOnTheFirstLevelDressedAndTuned) {
    GameStartup::PrepareFirstScene();
    engine::SceneManager::LoadScene(Frame::FirstScene);
    // The scene has made its own Frame, so this test steps that one and doesn't call StartFrame.
    ASSERT_TRUE(RunStartup(Frame::Instance()));
    GameManager* game = GameManager::Instance();
    // The list is empty until the level has set the vehicle up, so the null result serves as "not
    // yet" for the wait below.
    auto playerCar = [game]() -> CarForSelect* { return game->CurrentCarList.empty() ? nullptr : game->CurrentCarList[0].get(); };
    for (int i = 0; i < 600 && !playerCar(); ++i) engine::Runtime::Step();
    CarForSelect* car = playerCar();
    ASSERT_NE(car, nullptr) << "the first level set the player's vehicle up";

    const GarageManager& garage = *GarageManager::Instance();
    ASSERT_EQ(garage.carUpgradeAndCustomizeStorageList.size(), 1u);
    EXPECT_EQ(garage.currentSelectData.CarId, 2000001);
    EXPECT_EQ(car->CarID, 2000001);
    // Star 1 and level 0, the state of a vehicle that was never upgraded, so its speed is the
    // table's base value.
    EXPECT_FLOAT_EQ(car->GetComponent<BikeControl>()->maxSpeed,
                    static_cast<float>(garage.FindUpgradeInfoByIDStarsAndLevels(2000001, 1, 0).MaxSpeedScore));
    const auto* dressing = car->GetComponent<CarPaintAndUpgrade>();
    const engine::Material* paint = MyAAManager::Instance()
                                        ->RequestAAReturnHandler<engine::Material>("CarPaint_2000001/2010001_1.mat")
                                        .WaitForCompletion();
    ASSERT_NE(paint, nullptr);
    int painted = 0;
    for (const auto& part : dressing->CarPartList) {
        // Skips parts that don't take the paint and those that are hidden, since neither has to
        // match.
        if (!part.Has(CarPaintAndUpgrade::CarPartProperty::ColorChangeable) || !part.meshRenderer->gameObject()->activeSelf()) {
            continue;
        }
        // Compares colours and not the materials themselves, so a part may wear its own copy of
        // the paint.
        EXPECT_EQ(part.meshRenderer->sharedMaterial()->color(), paint->color()) << part.meshRenderer->gameObject()->name;
        ++painted;
    }
    // Without this, a vehicle with no paintable part would pass with nothing compared.
    EXPECT_GT(painted, 0);
}

TEST_F(StartupTest, TheFirstSceneHoldsTheFrameAndTheDispatcherAndStartsTheGame) {
    // Stored ahead of the scene, since the sound manager restores its volume when the scene
    // creates it.
    engine::EncryptedPrefs::SetFloat(SoundManager::MusicVolumeKey, 0.2f);
    GameStartup::PrepareFirstScene();
    engine::SceneManager::LoadScene(Frame::FirstScene);

    Frame* frame = Frame::Instance();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->gameObject()->name, "Frame");
    MonoAssist* assist = MonoAssist::Instance();
    ASSERT_NE(assist, nullptr);
    EXPECT_EQ(assist->gameObject()->name, "MonoAssist");
    ASSERT_TRUE(assist->ReportCaller);
    EXPECT_TRUE(assist->ReportCaller->vexlor);  // the button has its viewer
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "没有的Instance仍然在呼叫？"));
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "is nothing"));
    ASSERT_NE(GameSetting::Instance(), nullptr);
    EXPECT_EQ(GameSetting::Instance()->gameObject()->name, "GameSetting");

    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->gameObject()->name, "SoundManager");
    EXPECT_NE(sound->GetComponent<engine::AudioListener>(), nullptr);
    EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.5f);  // restored from the stored 0.2

    ASSERT_TRUE(RunStartup(frame));
    EXPECT_EQ(LevelLoads(), 1);

    // Changing the scene normally destroys its objects, so finding the same two pointers shows
    // that both were kept across the load.
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(1);
    EXPECT_EQ(Frame::Instance(), frame);
    EXPECT_EQ(MonoAssist::Instance(), assist);
}

}  // namespace
