/*
 * Checks what the facade passes on, alters or drops between the game and a channel. RecordingSdk
 * is registered under a channel's class name and chosen by UseChannel, so calls on Sdk() end in
 * its vectors, where the tests read them. Answers travel the other way when a test plays the
 * channel, by calling pendingConfig or OnRewardVideoCallBack at a moment of its choosing.
 */
#include <optional>
#include <vector>

#include "SdkFixture.h"
#include "game/sdk/binding/SdkClassRegistry.h"

namespace {

// Stands in for a channel class that answers later, bound through the name of the WeChat channel's row.
class RecordingSdk : public BaseSdk {
public:
    void InitSdk(SdkAction success, SdkAction) override {
        if (success) success();
    }
    // Held instead of answered, so a test can reply before the time-out, after it or not at all.
    void RequestRemoteConfig(SdkTextAction complete) override { pendingConfig = std::move(complete); }
    void Track(const std::string& eventName, const KVItems& items, EventLevel level) override {
        tracked.push_back({eventName, items, level});
    }
    void TrackUserProperty(const KVItems& items) override { properties.push_back(items); }
    // Both callbacks are ignored here, so whatever OnRewardVideoCallBack runs later has to have
    // been kept outside this class.
    void ShowVideo(const std::string& sceneName, SdkAction, SdkAction) override { videoScenes.push_back(sceneName); }
    void ShowBigNative(const std::string& scene) override { bigNativeScenes.push_back(scene); }
    void Pay(std::int32_t price, const std::string& productId, const std::string&, const std::string& desc) override {
        // The product name is left out of the record, so these tests say nothing about it.
        pays.push_back(std::to_string(price) + " " + productId + " " + desc);
    }
    std::optional<std::string> GetDeviceUniqueID() override { return deviceId; }

    struct Tracked {
        std::string eventName;
        KVItems items;
        EventLevel level;
    };
    SdkTextAction pendingConfig;
    std::vector<Tracked> tracked;
    std::vector<KVItems> properties;
    std::vector<std::string> videoScenes, bigNativeScenes, pays;
    // Empty means that the channel has no identifier; an empty string is an identifier and is used
    // as it is.
    std::optional<std::string> deviceId;

protected:
    void OnCreate() override {}
};

// The variable exists for its initialiser, which registers the class before a test can select the
// channel.
const bool registered = SdkClassRegistry::Register<RecordingSdk>("Velto.WXVSDK");

class FacadeTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        UseChannel(AppChannel::WeChat_VSDK);
    }
    // A cast to a reference throws std::bad_cast when another class is bound, so a wrong binding
    // fails the test at once.
    static RecordingSdk& Channel() { return dynamic_cast<RecordingSdk&>(*Sdk().sdk()); }
};

KVItems Items(std::initializer_list<std::pair<std::string, SdkValue>> pairs) {
    KVItems items;
    for (const auto& [key, value] : pairs) items.Add(key, value);
    return items;
}

TEST_F(FacadeTest, ARemoteConfigurationAnswerAfterTheTimeOutIsDropped) {
    std::vector<std::string> answers;
    Sdk().RequestRemoteConfig([&](const std::string& text) { answers.push_back(text); }, 3);
    ASSERT_TRUE(Channel().pendingConfig);

    for (int i = 0; i < 170; ++i) engine::Runtime::Step();  // 2.83 s
    EXPECT_TRUE(answers.empty());
    // 190 frames are 3.17 s, past the 3 s limit, and the time-out answers with empty text.
    for (int i = 0; i < 20; ++i) engine::Runtime::Step();
    EXPECT_EQ(answers, (std::vector<std::string>{""}));

    Channel().pendingConfig(R"({"skip_popup":"2"})");  // the channel's late answer
    // The callback is still callable after the time-out, but its text must not reach the game.
    Frames(200);
    EXPECT_EQ(answers, (std::vector<std::string>{""}));
}

TEST_F(FacadeTest, ARemoteConfigurationAnswerBeforeTheTimeOutIsTheOnlyOne) {
    std::vector<std::string> answers;
    Sdk().RequestRemoteConfig([&](const std::string& text) { answers.push_back(text); }, 3);
    Frames(30);
    Channel().pendingConfig("{}");
    // 270 frames in all are 4.5 s, so the 3 s time-out has passed without adding a second answer.
    Frames(240);
    EXPECT_EQ(answers, (std::vector<std::string>{"{}"}));
}

TEST_F(FacadeTest, LooseKeyValueListsSkipEmptyAndMissingKeysAndAnUnpairedLastElement) {
    // Read in pairs: "a" with 1 is kept, "" with 2 and nullptr with 3 are dropped for their keys,
    // and "b" has no partner. The level defaults to Level_0.
    Sdk().DoEventMultiple("e", {"a", 1, "", 2, nullptr, 3, "b"});
    ASSERT_EQ(Channel().tracked.size(), 1u);
    EXPECT_EQ(Channel().tracked[0].eventName, "e");
    EXPECT_EQ(Channel().tracked[0].items, Items({{"a", 1}}));
    EXPECT_EQ(Channel().tracked[0].level, EventLevel::Level_0);

    EXPECT_EQ(VeltoSdk::ObjectsToKvItems({}).Count(), 0u);
    EXPECT_EQ(VeltoSdk::ObjectsToKvItems({"a", 1, "a", 2}), Items({{"a", 1}}));  // a repeated key keeps its first value
}

TEST_F(FacadeTest, AFieldWithoutValueIsSentWithOne) {
    // Null and empty text both become the number 1; other text passes unchanged.
    Sdk().Track("UE", "view_show", nullptr, EventLevel::Level_10);
    Sdk().Track("UE", "view_show", "", EventLevel::Level_10);
    Sdk().Track("UE", "view_show", "主页", EventLevel::Level_10);
    ASSERT_EQ(Channel().tracked.size(), 3u);
    EXPECT_EQ(Channel().tracked[0].items, Items({{"view_show", 1}}));
    EXPECT_EQ(Channel().tracked[1].items, Items({{"view_show", 1}}));
    EXPECT_EQ(Channel().tracked[2].items, Items({{"view_show", "主页"}}));
}

TEST_F(FacadeTest, TheUserPropertySwitchDropsReports) {
    Sdk().TrackUserProperty("vip", "true");
    VeltoSdk::UserPropertyIsEnable = false;
    VeltoSdk::LOG_MODE = true;
    Sdk().TrackUserProperty("vip", "false");
    // The list form has to obey the switch too, not just the key and value form.
    Sdk().SetUserProperty(std::vector<SdkValue>{"vip", "false"});
    // The switch is static, so leaving it off would silence reports in later tests.
    VeltoSdk::UserPropertyIsEnable = true;
    EXPECT_EQ(Channel().properties, (std::vector<KVItems>{Items({{"vip", "true"}})}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "[VeltoSdk] 用户属性开关已关闭，略过上报"));
}

TEST_F(FacadeTest, RequestsReachTheChannelAsGiven) {
    // Called without a scene, the request reaches the channel as "unknown".
    Sdk().ShowBigNative();
    Sdk().Pay(0, "gold_1", "金币", "一袋金币");
    EXPECT_EQ(Channel().bigNativeScenes, (std::vector<std::string>{"unknown"}));
    EXPECT_EQ(Channel().pays, (std::vector<std::string>{"0 gold_1 一袋金币"}));

    // The last request's callbacks serve the channel's later reports.
    std::vector<int> rewarded;
    Sdk().ShowVideo("商店", [&] { rewarded.push_back(1); }, nullptr);
    Sdk().ShowVideo("商店", [&] { rewarded.push_back(2); }, [&] { rewarded.push_back(-2); });
    // Both outcomes go to the second request: true runs its success and false its failure, and the
    // first request's callback never runs.
    Sdk().OnRewardVideoCallBack(true);
    Sdk().OnRewardVideoCallBack(false);
    EXPECT_EQ(rewarded, (std::vector<int>{2, -2}));
}

TEST_F(FacadeTest, TheDeviceIdentifierIsTheChannelsTextElseTheDevicesOwn) {
    const std::string own = Sdk().GetDeviceUniqueID();
    EXPECT_EQ(own.size(), 32u);
    EXPECT_EQ(Sdk().GetDeviceUniqueID(), own);  // kept
    // An empty text from the channel still takes precedence over the device's own identifier.
    Channel().deviceId = "";
    EXPECT_EQ(Sdk().GetDeviceUniqueID(), "");
}

TEST_F(FacadeTest, CloudArchiveCallsGoToAChannelThatHasItsOwn) {
    std::vector<std::string> failures;
    Sdk().CloudArchive_GetKeys(nullptr, [&](const std::string& why) { failures.push_back(why); });
    // This channel gets no local server, so the call cannot be answered from a local archive.
    EXPECT_EQ(Sdk().localHostCloudArchiveServer(), nullptr);
    EXPECT_EQ(failures, (std::vector<std::string>{"no support"}));  // the channel base's answer
}

}  // namespace
