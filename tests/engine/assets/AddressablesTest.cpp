/*
 * Drives Addressables through its handles and checks when loads, downloads and instantiations end,
 * what they hand back and when the asset behind them is freed. A request returns a handle at once,
 * and its work ends either as Frames steps the runtime or inside WaitForCompletion. Status, result
 * and error text are then read from the handle. Loads of one asset share a reference count that
 * Release lowers, so many checks depend on the exact order of loads, frames and releases.
 */
#include "AssetsFixture.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Awaitables.h"

namespace {

using engine::Addressables;
using engine::AsyncOperationStatus;
using engine::GameObject;

// A callback runs once whether it is attached before or after the end: the early one in the frame
// that ends the load, the late one in the frame after it was attached. The closing sum of 2 would
// be higher if a further frame ran either of them again.
TEST_F(AssetsTest, LoadEndsOnALaterFrameAndLateCallbacksWaitForTheNextOne) {
    auto handle = Addressables::LoadAssetAsync<GameObject>("effect");
    int early = 0;
    handle.Completed([&](const auto& done) {
        ++early;
        EXPECT_EQ(done.Status(), AsyncOperationStatus::Succeeded);
    });
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(early, 0);

    Frames(1);
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(early, 1);
    EXPECT_FLOAT_EQ(handle.PercentComplete(), 1.0f);
    EXPECT_EQ(handle.Result()->name, "Spark");

    int late = 0;
    handle.Completed([&](const auto&) { ++late; });
    EXPECT_EQ(late, 0);  // never inside the call that attaches it
    Frames(1);
    EXPECT_EQ(late, 1);
    Frames(1);
    EXPECT_EQ(early + late, 2);
}

// A load still under way at a reset or when the run ends lets go of its callbacks unrun, so one that holds
// the load's own handle no longer keeps it alive.
TEST_F(AssetsTest, ALoadInFlightIsLetGoAtAResetAndWhenTheRunEnds) {
    for (const bool shutdown : {false, true}) {
        SCOPED_TRACE(shutdown ? "shutdown" : "reset");
        // The callback's copy of this pointer raises use_count to 2; it is back at 1 only when the
        // callback itself has been destroyed.
        auto held = std::make_shared<int>(0);
        std::weak_ptr<engine::detail::AsyncOperation> load;
        {
            auto handle = Addressables::LoadAssetAsync<GameObject>("effect");
            // The callback captures the handle it is attached to, so operation and callback keep
            // each other alive after the block ends. Only dropping the callback breaks that ring,
            // which is why the load is watched through a weak_ptr.
            handle.Completed([handle, held](const auto&) { ++*held; });
            load = handle.operation();
        }
        if (shutdown) {
            // Checked before the Reset below, which runs in both passes and would otherwise hide
            // whether Shutdown alone lets the callback go.
            engine::Runtime::Shutdown();
            EXPECT_EQ(held.use_count(), 1) << "the callback was let go";
        }
        engine::Runtime::Reset();
        EXPECT_TRUE(load.expired());
        EXPECT_EQ(*held, 0) << "never run";
    }
}

TEST_F(AssetsTest, LoadsAreSharedAndCountedUntilTheLastRelease) {
    auto first = Addressables::LoadAssetAsync<GameObject>("effect");
    // The key and the GUID name the same asset, so both calls give the same operation, and the
    // count is 2 for one load.
    auto byGuid = Addressables::LoadAssetAsync<GameObject>(engine::AssetReference("0f9d8c7b6a5e4d3c2b1a09f8e7d6c5b4"));
    EXPECT_TRUE(first == byGuid);
    EXPECT_EQ(Addressables::ReferenceCount<GameObject>("effect"), 2);
    // A Ref does not keep its object alive. It turns false once the object is gone, which is how
    // the test sees the asset being freed.
    engine::Ref<GameObject> asset = first.WaitForCompletion();
    ASSERT_TRUE(asset);

    Addressables::Release(first);
    Frames(1);
    EXPECT_TRUE(asset);
    EXPECT_EQ(Addressables::ReferenceCount<GameObject>("effect"), 1);

    Addressables::Release(byGuid);
    // The count reaches 0 inside Release; the object is only looked for after the next frame.
    EXPECT_EQ(Addressables::ReferenceCount<GameObject>("effect"), 0);
    Frames(1);
    EXPECT_FALSE(asset);  // freed with the last release

    engine::Log::Clear();
    Addressables::Release(byGuid);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "released more often"));

    // Once the count has reached 0 the old operation is not reused: the same key starts a new one,
    // unequal to first.
    auto again = Addressables::LoadAssetAsync<GameObject>("effect");
    EXPECT_FALSE(again == first);
    EXPECT_NE(again.WaitForCompletion(), nullptr);
}

TEST_F(AssetsTest, FailedLoadsReportAndAreTriedAgain) {
    struct Case {
        const char* key;
        const char* message;
    };
    // The error for an unknown key quotes the key, while the second one names the file that could
    // not be loaded.
    const Case cases[] = {
        {"nothing", "no asset has the key \"nothing\""},
        {"missing", "Missing.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto handle = Addressables::LoadAssetAsync<GameObject>(c.key);
        bool threw = false;
        // The coroutine takes the handle and flag as parameters and captures nothing. The lambda
        // object dies at the end of this statement, so captures would dangle when the task resumes
        // in a later frame, while parameters live in the coroutine's own frame.
        [](auto h, bool& flag) -> engine::Task<> {
            try {
                co_await h;
            } catch (const engine::AssetLoadError& e) {
                flag = std::string(e.what()).find("\"") != std::string::npos;
            }
        }(handle, threw);
        Frames(2);
        EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(handle.OperationException().find(c.message), std::string::npos) << handle.OperationException();
        EXPECT_TRUE(threw);
        // A failed operation is not shared with later callers, even while a handle to it is still
        // held.
        EXPECT_FALSE(Addressables::LoadAssetAsync<GameObject>(c.key) == handle);
    }
}

TEST_F(AssetsTest, TaskAwaitingALoadResumesWithTheAsset) {
    GameObject* loaded = nullptr;
    // The asset comes out through a reference, so loaded has to outlive the routine, which is
    // still waiting when this call returns.
    auto routine = [](GameObject*& out) -> engine::Task<> {
        out = co_await Addressables::LoadAssetAsync<GameObject>("bike");
    }(loaded);
    EXPECT_FALSE(routine.IsCompleted());
    Frames(3);
    EXPECT_TRUE(routine.IsCompleted());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name, "Bike");
}

TEST_F(AssetsTest, DownloadsRemoteEntriesInStepsAndThenNeedsNone) {
    const auto size = [](const char* key) {
        return std::filesystem::file_size(Addressables::Catalog().Find(key)->file);
    };
    const long long expected = static_cast<long long>(size("level_1") + size("level_1_road"));

    auto sizeQuery = Addressables::GetDownloadSizeAsync("level_1");
    EXPECT_FALSE(sizeQuery.IsDone());
    Frames(1);
    EXPECT_EQ(sizeQuery.Result(), expected);  // local dependencies count for nothing
    EXPECT_EQ(Addressables::GetDownloadSizeAsync("bike").WaitForCompletion(), 0);

    engine::Settings::Set("download-bytes-per-frame", "1000");
    // level_1_road is named here and is also a dependency of level_1. It must be counted once, or
    // TotalBytes would exceed expected.
    auto download = Addressables::DownloadDependenciesAsync(std::vector<std::string>{"level_1", "level_1_road"});
    std::vector<float> progress;
    // The limit of 50 frames makes a stuck download fail the assertion below instead of hanging
    // the run.
    for (int frame = 0; frame < 50 && !download.IsDone(); ++frame) {
        Frames(1);
        progress.push_back(download.PercentComplete());
    }
    ASSERT_TRUE(download.IsDone());
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Succeeded);
    // At 1000 bytes a frame the files need several steps. The first step must show some progress
    // but less than half, and progress may never fall.
    EXPECT_GE(progress.size(), 7u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_LT(progress.front(), 0.5f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(download.GetDownloadStatus().DownloadedBytes, expected);
    EXPECT_EQ(download.GetDownloadStatus().TotalBytes, expected);

    EXPECT_EQ(Addressables::GetDownloadSizeAsync("level_1").WaitForCompletion(), 0);
    // An unknown key fails the query, so it can't be mistaken for a size of 0, which means nothing
    // is left to download.
    auto unknown = Addressables::GetDownloadSizeAsync("no_such_level");
    unknown.WaitForCompletion();
    EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);
}

TEST_F(AssetsTest, MissingCatalogueFailsInitialisationOnceAndKnowsNoKeys) {
    engine::Settings::Set("catalog", (dataDir / "no_catalog.json").string());
    auto init = Addressables::InitializeAsync();
    Frames(1);
    EXPECT_EQ(init.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(init.OperationException().find("no_catalog.json"), std::string::npos);
    // The load after a failed initialisation still ends, with a null result and the plain
    // unknown-key error rather than the catalogue's error.
    auto load = Addressables::LoadAssetAsync<GameObject>("bike");
    EXPECT_EQ(load.WaitForCompletion(), nullptr);
    EXPECT_NE(load.OperationException().find("no asset has the key \"bike\""), std::string::npos);
}

TEST_F(AssetsTest, LocatorsKnowKeysForTheTypesTheirFilesHold) {
    const auto locators = Addressables::ResourceLocators();
    ASSERT_EQ(locators.size(), 1u);
    EXPECT_TRUE(locators[0].Locate("bike", typeid(GameObject)));
    EXPECT_TRUE(locators[0].Locate("5b0e7c2a41d94f0c9a1e3f6d2c8b7a10", typeid(GameObject)));
    EXPECT_FALSE(locators[0].Locate("nothing", typeid(GameObject)));
    // The key exists, but its file holds a GameObject, so asking for another type finds nothing.
    EXPECT_FALSE(locators[0].Locate("bike", typeid(TestWheel)));

    auto check = Addressables::CheckForCatalogUpdates();
    check.WaitForCompletion();
    EXPECT_EQ(check.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(check.Result().empty());
}

TEST_F(AssetsTest, InstantiatedCopyIsReleasedWithItsTemplate) {
    GameObject* parent = GameObject::Create("Parent");
    auto handle = Addressables::InstantiateAsync("effect", parent->transform());
    EXPECT_FALSE(handle.IsDone());
    Frames(2);
    engine::Ref<GameObject> copy = handle.Result();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The copy holds one reference to the template it was made from. ReleaseInstance gives that
    // reference back at once, and the copy itself is gone after the next frame.
    EXPECT_EQ(Addressables::ReferenceCount<GameObject>("effect"), 1);

    EXPECT_TRUE(Addressables::ReleaseInstance(copy.get()));
    EXPECT_EQ(Addressables::ReferenceCount<GameObject>("effect"), 0);
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(Addressables::ReleaseInstance(parent));  // not made here

    auto failed = Addressables::InstantiateAsync("nothing");
    EXPECT_EQ(failed.WaitForCompletion(), nullptr);
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
}

}  // namespace
