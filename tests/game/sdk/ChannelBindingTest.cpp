/*
 * Checks how the facade turns the configured channel into a running channel object, and what it
 * falls back to when the configuration, the binding row or the class is absent. The channel is
 * read when the facade is created, so tests that go through several channels first reset the
 * runtime and unload cached resources, then choose a channel and call Sdk(). The outcome is read
 * from the type of the bound object, the facade's helpers and the log.
 */
#include <algorithm>
#include <stdexcept>

#include "SdkFixture.h"
#include "engine/core/SceneManager.h"
#include "game/sdk/facade/CommonTool.h"
#include "game/sdk/channels/DemoSdk.h"
#include "game/sdk/results/IOnGiftResult.h"
#include "game/sdk/platform/LocalHostCloudArchiveServer.h"

namespace {

using ChannelBindingTest = SdkTest;

// Counts log entries instead of merely finding one, for tests where a second occurrence would mean
// that work was done twice.
std::size_t LinesContaining(const std::string& text) {
    const auto entries = engine::Log::Entries();
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&](const engine::LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

TEST_F(ChannelBindingTest, TheShippedConfigurationBindsTheDefaultChannel) {
    VeltoSdk& sdk = Sdk();
    EXPECT_NE(dynamic_cast<KelSdk*>(sdk.sdk()), nullptr);
    EXPECT_NE(sdk.sdkListener(), nullptr);
    // The channel and the facade must share one listener object, not hold two of the same type.
    EXPECT_EQ(sdk.sdk()->SdkListener(), sdk.sdkListener());
    // The default channel has no cloud archive of its own.
    ASSERT_NE(sdk.localHostCloudArchiveServer(), nullptr);
    EXPECT_TRUE(sdk.localHostCloudArchiveServer()->IsRunning);
    // The part before "release" comes from the binding: "a" for this channel, "v3" for Vivo_VSDK
    // and "unknown" for channels without a row.
    EXPECT_EQ(sdk.GetVersionCode(), "1.0.0.230830_a_release");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "[VeltoSdk] Channel:Kel"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "[VELTO_ONDRA_TOOL] 构建sdk实例 Velto.KelSdk"));
    EXPECT_EQ(sdk.gameObject()->name, "VeltoSdk");
}

TEST_F(ChannelBindingTest, ChannelsWithoutABindingOrWithoutTheirClassRunOnDemoSdk) {
    struct Case {
        AppChannel channel;
        bool hasListener;  // the channel has a binding row
        bool localArchive;
        const char* error;
        const char* versionCode;
    };
    const Case cases[] = {
        {AppChannel::Test, false, true, "未绑定SDK Class Channel:Test 采用默认实现：DemoSdk",
         "1.0.0.230830_unknown_release"},
        {AppChannel::Google, false, true, "未绑定SDK Class Channel:Google", "1.0.0.230830_unknown_release"},
        // A number that is no channel: the build configuration's file and field are named.
        {static_cast<AppChannel>(99), false, true, "VeltoOndraTool_AppConfig.json: CHANNEL: 99 is no channel",
         "1.0.0.230830_unknown_release"},
        // Bound to a class this build does not contain.
        {AppChannel::Vivo_VSDK, true, false, "no channel class Velto.VivoVSDK", "1.0.0.230830_v3_release"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.channel));
        // The facade and the cached configuration both have to go before UseChannel; either one
        // left over could keep the previous case's channel alive.
        engine::Runtime::Reset();
        engine::Resources::UnloadAll();
        engine::Log::Clear();
        UseChannel(c.channel);

        VeltoSdk& sdk = Sdk();
        // DemoSdk is the result in all rows, but the path differs. Vivo_VSDK has a row, so it
        // keeps its listener and starts no local archive although its class is absent. The others
        // have no row, so they get the archive but no listener.
        EXPECT_NE(dynamic_cast<DemoSdk*>(sdk.sdk()), nullptr);
        EXPECT_EQ(sdk.sdkListener() != nullptr, c.hasListener);
        EXPECT_EQ(sdk.localHostCloudArchiveServer() != nullptr, c.localArchive);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.error));
        EXPECT_EQ(sdk.GetVersionCode(), c.versionCode);
    }
}

TEST_F(ChannelBindingTest, TheChannelBaseAnswersWhatItDoesNotSupportAtOnceAndHarmlessly) {
    UseChannel(AppChannel::Test);
    VeltoSdk::LOG_MODE = true;
    VeltoSdk& sdk = Sdk();
    BaseSdk& base = *sdk.sdk();

    // The text is matched as it is logged, so GetPatchAdFlag is paired with a line that carries
    // another method's name.
    const std::pair<bool (BaseSdk::*)(), const char*> flags[] = {
        {&BaseSdk::HasVideo, "[BaseSdk] HasVideo 不支持！默认返回false"},
        {&BaseSdk::GetPatchAdFlag, "[BaseSdk] GetNavigateBoxBannerFlag 默认返回:false"},
        {&BaseSdk::HasGameCounsel, "[BaseSdk] HasGameCounsel 不支持！默认返回false"},
        {&BaseSdk::IsEURegion, "[BaseSdk] IsEURegion 不支持! 默认返回false"},
    };
    for (const auto& [flag, line] : flags) {
        SCOPED_TRACE(line);
        // Emptied for each flag, so the line found below can only come from this call.
        engine::Log::Clear();
        EXPECT_FALSE((base.*flag)());
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, line));
    }
    // The exception among these flags: it answers true where the ones above answer false.
    EXPECT_TRUE(base.HasExit());

    std::string calls;
    base.ShowVideo("商店", [&] { calls += "video "; }, [&] { calls += "videoFail "; });
    base.ShowInters("结算", [&] { calls += "closed "; });
    base.ShowInterstitial("结算", [&] { calls += "shown "; }, [&] { calls += "closed "; });
    base.Login([&] { calls += "login "; }, [&] { calls += "loginFail "; });  // DemoSdk's own: at once
    base.RequestRemoteConfig([&](const std::string& text) { calls += "config[" + text + "] "; });
    base.RequestProductInfo([&](bool success, const std::vector<ProductInfo>& products) {
        calls += (success ? "products " : "noProducts ") + std::to_string(products.size());
    });
    // Requests that cannot be met still finish. The video reports failure, while both interstitial
    // forms report closing, the second one after shown, so a caller waiting to continue is not
    // left hanging. The configuration arrives as empty text between the brackets.
    EXPECT_EQ(calls, "videoFail closed shown closed login config[] noProducts 0");
    // Without callbacks nothing is called and nothing breaks.
    base.ShowVideo("商店", nullptr, nullptr);
    base.ShowInterstitial("结算", nullptr, nullptr);
    base.RequestProductInfo(nullptr);
    base.RequestRemoteConfig(nullptr);
}

TEST_F(ChannelBindingTest, TheFacadeIsCreatedAndBoundOnce) {
    VeltoSdk* first = VeltoSdk::Instance();
    EXPECT_TRUE(VeltoSdk::HasInstance());
    EXPECT_EQ(VeltoSdk::Instance(), first);
    EXPECT_EQ(LinesContaining("[VeltoSdk] Channel:"), 1u);
    EXPECT_EQ(LinesContaining("构建sdk实例"), 1u);

    // Loading another scene and running a frame gives the old scene's objects time to go; the same
    // facade must still be there.
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(1);
    EXPECT_EQ(VeltoSdk::Instance(), first);
}

TEST_F(ChannelBindingTest, AClassThatIsNotTheAskedInterfaceIsAnErrorNamingBoth) {
    try {
        // The class exists and can be created but implements a different interface, so this
        // exercises the cast and not the lookup. The unknown name further down fails in the lookup
        // with the same exception type.
        VeltoSdk::CreateInstance<IOnGiftResult>(VeltoSdk::PAY_RESULT_CLASS_NAME);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Velto.VeltoSdkPayResult 不可转为 IOnGiftResult,请检查是否引入Velto.VeltoSdkPayResult");
    }
    EXPECT_THROW(VeltoSdk::CreateInstance<IOnGiftResult>("Velto.Nothing"), std::runtime_error);
    EXPECT_NE(VeltoSdk::CreateInstance<IOnGiftResult>(VeltoSdk::GIFT_RESULT_CLASS_NAME), nullptr);
}

TEST_F(ChannelBindingTest, InitialisationSucceedsBeforeTheCallReturns) {
    for (AppChannel channel : {AppChannel::Kel, AppChannel::Test}) {
        SCOPED_TRACE(ToString(channel));
        engine::Runtime::Reset();
        engine::Resources::UnloadAll();
        UseChannel(channel);
        int successes = 0, failures = 0;
        Sdk().InitSdk([&] { ++successes; }, [&] { ++failures; });
        // Checked with no frame in between, so success has to be reported inside InitSdk.
        EXPECT_EQ(successes, 1);
        // Both callbacks may be null, and a second initialisation must not call the first one's
        // callbacks again.
        Sdk().InitSdk(nullptr, nullptr);
        Frames(5);  // the publisher's own initialisation report changes nothing
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(failures, 0);
    }
}

TEST_F(ChannelBindingTest, OverseasBuildsAreTheOverseasChannelsAndTheHuaweiSeaSubChannel) {
    struct Case {
        AppChannel channel;
        const char* subChannel;  // what the publisher reports
        bool sea;
    };
    // Sub-channel 1182 gives true for Kel but false for Test, so it counts only in combination
    // with the channel. Kel with 1000 shows that this channel alone is not enough either.
    const Case cases[] = {
        {AppChannel::Kel, "1182", true},
        {AppChannel::Kel, "1000", false},
        {AppChannel::Google, "1182", true},
        {AppChannel::Test, "1182", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.channel) + " " + c.subChannel);
        engine::Runtime::Reset();
        engine::Resources::UnloadAll();
        engine::Settings::Set("sdk-channel-name", c.subChannel);
        UseChannel(c.channel);
        // The static helper and the facade are two routes to the same answer and must agree.
        EXPECT_EQ(CommonTool::IsSeaApp(), c.sea);
        EXPECT_EQ(Sdk().IsSeaApp(), c.sea);
    }
}

TEST_F(ChannelBindingTest, TheDebugSwitchIsTheBinFileInTheDataFolder) {
    struct Case {
        const char* file;  // nullptr: none
        bool logMode;
    };
    // The txt row shows that the extension matters, not just the name. The bin row has to stay
    // last, because the loop removes the txt file between cases but not the bin file.
    const Case cases[] = {{nullptr, false}, {"veltosdk_debug.txt", false}, {"veltosdk_debug.bin", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        engine::Runtime::Reset();
        engine::Log::Clear();
        // Removing a file that does not exist is no error, so this also works in the first round.
        std::filesystem::remove(engine::DataFolder::Path() / "veltosdk_debug.txt");
        if (c.file) WriteDataFile(c.file, "");
        // Creating the facade is what looks for the file, so the file has to be written before
        // this call.
        Sdk();
        EXPECT_EQ(VeltoSdk::LOG_MODE, c.logMode);
        VeltoSdk::Log("探针");
        EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Info, "[VELTO_ONDRA] 探针"), c.logMode);
        EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Info, "开启动态调试模式"), c.logMode);
    }
}

TEST_F(ChannelBindingTest, AMissingConfigurationGivesAFreshAssetsDefaultsAfterOneError) {
    const auto empty = dataDir / "no-content";
    // The Resources folder exists but is empty, so it is the configuration file that cannot be
    // found and not the folder.
    std::filesystem::create_directories(empty / "Resources");
    engine::Settings::Set("content-dir", empty.string());

    EXPECT_EQ(AppConfigAsset::Instance()->CHANNEL, AppChannel::Kel);
    EXPECT_EQ(AppConfigAsset::Instance()->VERSION, "1.0.0");
    // Instance() has been called twice by now, yet the error appears once: the default object is
    // kept instead of being looked up again.
    EXPECT_EQ(LinesContaining("no build configuration VeltoOndraTool_AppConfig"), 1u);
    // The default channel is Kel, so the facade still binds a real channel class without any
    // configuration file.
    EXPECT_NE(dynamic_cast<KelSdk*>(Sdk().sdk()), nullptr);
}

}  // namespace
