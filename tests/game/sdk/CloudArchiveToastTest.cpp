/*
 * Drives the local cloud archive and the on-screen toast through the Sdk() facade. The archive
 * tests write entries and read them back through callbacks that run before the call returns, so
 * they check results without stepping frames, and Restart() shows what outlives a run. The toast
 * tests look at the shared ToastGUI instance, either stepping frames to watch its time run out or
 * fixing the text measure to check the layout.
 */
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/storage/Prefs.h"
#include "game/sdk/platform/LocalHostCloudArchiveServer.h"
#include "game/sdk/facade/SdkToast.h"
#include "game/sdk/platform/ToastGUI.h"

namespace {

class CloudArchiveToastTest : public SdkTest {
protected:
    void TearDown() override {
        // The measurer is static, so one installed by a test would otherwise go on measuring text
        // in the tests after it.
        ToastGUI::SetTextMeasurer(nullptr);
        SdkTest::TearDown();
    }
    // Works only because the callback runs inside CloudArchive_GetData: it writes to a local that
    // is gone once Read returns.
    static CloudArchiveGetDateResult Read(const std::string& key) {
        CloudArchiveGetDateResult read;
        Sdk().CloudArchive_GetData(key, [&](const CloudArchiveGetDateResult& r) { read = r; }, nullptr);
        return read;
    }
};

TEST_F(CloudArchiveToastTest, TheLatestWriteOfAKeyWinsWhateverItsVersion) {
    Sdk().CloudArchive_SetData("save", 2, "second");
    Sdk().CloudArchive_SetData("save", 1, "third");
    const CloudArchiveGetDateResult read = Read("save");
    EXPECT_EQ(read.Version, 1);
    EXPECT_EQ(read.Content, "third");

    // A key that was never written still reports success, with the key echoed, version 0 and empty
    // content.
    const CloudArchiveGetDateResult none = Read("never");
    EXPECT_EQ(none.Key, "never");
    EXPECT_EQ(none.Version, 0);
    EXPECT_EQ(none.Content, "");
}

TEST_F(CloudArchiveToastTest, TheArchiveIsKeptAcrossRestarts) {
    Sdk().CloudArchive_SetData("a", 3, "A");
    Sdk().CloudArchive_SetData("b", 5, "B");
    Restart();

    std::vector<std::pair<std::string, std::int64_t>> keys;
    Sdk().CloudArchive_GetKeys(
        [&](const CloudArchiveGetKeysResult& r) {
            for (const ArchiveKeyInfo& info : r.KeyVersion) keys.emplace_back(info.key, info.version);
        },
        nullptr);
    EXPECT_EQ(keys, (std::vector<std::pair<std::string, std::int64_t>>{{"a", 3}, {"b", 5}}));
    int initialised = 0;
    Sdk().CloudArchive_Initialize([&] { ++initialised; }, nullptr);
    EXPECT_EQ(initialised, 1);
}

TEST_F(CloudArchiveToastTest, AnUnreadableStoredArchiveStartsEmpty) {
    engine::PlayerPrefs::SetString(LocalHostCloudArchiveServer::KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY,
                                   "{broken");
    EXPECT_TRUE(Sdk().localHostCloudArchiveServer()->Cloud.Data.empty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "the local cloud archive cannot be read"));
    // An interval of 0 is not kept: AutoSyncTime comes out as 5.
    Sdk().localHostCloudArchiveServer()->StartServer(0);
    EXPECT_EQ(Sdk().localHostCloudArchiveServer()->AutoSyncTime, 5);
}

TEST_F(CloudArchiveToastTest, AToastLastsItsDurationInRealTimeAndANewOneReplacesIt) {
    EXPECT_EQ(SdkToast::Toast("你好", false, 2), 1);
    ToastGUI* toast = ToastGUI::Instance();
    engine::Time::SetTimeScale(0);
    Frames(110);  // 1.83 s
    EXPECT_TRUE(toast->IsPlaying);
    // 125 frames are 2.08 s, past the 2 s duration even though the time scale is 0.
    Frames(15);
    EXPECT_FALSE(toast->IsPlaying);

    EXPECT_EQ(SdkToast::Toast("一", false, 2), 2);
    Frames(60);
    EXPECT_EQ(SdkToast::Toast("二", false, 2), 3);
    // 150 frames, 2.5 s, have passed since the second toast but only 1.5 s since the third.
    Frames(90);
    EXPECT_TRUE(toast->IsPlaying);  // the third restarted the time
    EXPECT_EQ(toast->TxtContent, "二");
}

TEST_F(CloudArchiveToastTest, TheToastTakesTheLargestFontThatFitsAndCentresOnTheScreen) {
    engine::DeviceInfo::SetScreenSize(1080, 1920);
    // Ten pixels per character at size 24, scaling with the size.
    ToastGUI::SetTextMeasurer([](std::string_view text, int fontSize) {
        return engine::Vector2(static_cast<float>(text.size() * fontSize) * 10 / 24, static_cast<float>(fontSize));
    });
    ToastGUI* toast = ToastGUI::Instance();
    toast->ShowToast("abc", 1);  // the background is 864 wide: 3 characters fit at 118
    // At 118 the measurer gives 3 * 118 * 10 / 24 = 147.5, well under 864, so the width is not
    // what stops the text growing here.
    EXPECT_EQ(toast->fontSize, 118);
    EXPECT_FLOAT_EQ(toast->RectBg.width, 864);
    EXPECT_FLOAT_EQ(toast->RectBg.height, 118 + 44);
    // (1080 - 864) / 2 = 108, and the label's centre is half of 1080 by 1920.
    EXPECT_FLOAT_EQ(toast->RectBg.x, 108);
    EXPECT_FLOAT_EQ(toast->RectLabel.center().x, 540);
    EXPECT_FLOAT_EQ(toast->RectLabel.center().y, 960);

    // At size 24 the text measures 200 * 10 = 2000 against a background of 864.
    toast->ShowToast(std::string(200, 'x'), 1);  // too wide even at 24: drawn at 24 all the same
    EXPECT_EQ(toast->fontSize, 24);
    EXPECT_GT(toast->RectLabel.width, toast->RectBg.width);
}

}  // namespace
