/*
 * Checks the loading of assets by key, by reference and by vehicle id, and the downloading of
 * named batches, on a private copy of the asset fixtures. A request leaves an entry in the
 * manager's maps, and later requests for the same key join it instead of loading again. Loads and
 * downloads move on as frames are stepped, so a test makes its requests, steps frames and then
 * reads the callbacks, the wait results and the maps. Failure shows differently by route: plain
 * keys leave callbacks uncalled, vehicles answer with null, and batches give -1 or a fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "game/frame/managers/MyAAManager.h"
#include "support/ScratchFolder.h"

namespace {

using engine::Addressables;
using engine::GameObject;

constexpr int kBike = 2000001;
// This id has a row in the vehicle table but its model cannot be loaded, unlike 12345 below, which
// is refused with an exception.
constexpr int kBrokenBike = 2000002;

// The asset fixtures of tests/data/assets (catalogue, templates, SO_CarConfig), copied so a test may break them.
class MyAAManagerTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        root = ScratchFolder("aa");
        std::filesystem::copy(std::string(SR_TEST_DATA_DIR) + "/assets", root / "content",
                              std::filesystem::copy_options::recursive);
        // The content folder is switched to the copy and the tables in memory are dropped before
        // Init, so the manager starts on this test's own files.
        engine::Settings::Set("content-dir", (root / "content").string());
        engine::Resources::UnloadAll();
        manager = MyAAManager::Instance();
        manager->Init();
    }
    void TearDown() override {
        FrameTest::TearDown();
        engine::Resources::UnloadAll();
        // The folder is deleted last, after the resources read from it have been unloaded.
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    MyAAManager* manager = nullptr;
};

TEST_F(MyAAManagerTest, RequestsForAKeyShareOneLoadAndTheFirstIsAnsweredLast) {
    std::vector<std::string> answers;
    auto first = manager->RequestAA<GameObject>("car_2000001", [&](GameObject* car) { answers.push_back("first " + car->name); });
    manager->RequestAA<GameObject>("car_2000001", [&](GameObject* car) { answers.push_back("second " + car->name); });
    manager->RequestAA<GameObject>("car_2000001");  // no callback: still one entry, nothing to call
    // Three requests for the key hold a single reference, so it is the manager and not the caller
    // that owns the load.
    EXPECT_EQ(Addressables::ReferenceCount<GameObject>("car_2000001"), 1);
    EXPECT_TRUE(answers.empty());

    Frames(1);
    // Callbacks do not run in request order here: the caller that started the load is answered
    // after the one that joined it. Code relying on the order of requests would break.
    EXPECT_EQ(answers, (std::vector<std::string>{"second Car", "first Car"}));
    Frames(1);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result()->name, "Car");

    // A loaded key answers before the call returns.
    bool answered = false;
    manager->RequestAA<GameObject>("car_2000001", [&](GameObject*) { answered = true; });
    EXPECT_TRUE(answered);

    // One Release ends the load for everyone: four requests were made for this key, and a single
    // call brings the count to 0 and removes the entry.
    manager->Release<GameObject>("car_2000001");
    EXPECT_EQ(Addressables::ReferenceCount<GameObject>("car_2000001"), 0);
    EXPECT_FALSE(manager->aaDic.contains("car_2000001"));
    manager->Release<GameObject>("car_2000001");  // not held: nothing
}

TEST_F(MyAAManagerTest, KeyAlreadyLoadedElsewhereAnswersEveryCallerOnce) {
    auto elsewhere = Addressables::LoadAssetAsync<GameObject>("car_2000001");
    // The asset is complete before the manager is asked, so the manager's own load finds it ready.
    // A callback must then be neither lost nor called twice.
    elsewhere.WaitForCompletion();
    std::vector<GameObject*> answers;
    manager->RequestAA<GameObject>("car_2000001", [&](GameObject* car) { answers.push_back(car); });
    manager->RequestAA<GameObject>("car_2000001", [&](GameObject* car) { answers.push_back(car); });
    Frames(1);
    EXPECT_EQ(answers, (std::vector<GameObject*>{elsewhere.Result(), elsewhere.Result()}));
}

TEST_F(MyAAManagerTest, FailedKeyKeepsItsCallbacksUntilReleased) {
    int calls = 0;
    auto wait = manager->RequestAA<GameObject>("missing", [&](GameObject*) { ++calls; });
    Frames(2);
    // For a plain key a failed load is not passed to the callback; a caller learns of it from the
    // wait, which completes with null.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Result(), nullptr);
    // A request for a key that has already failed joins the failed entry: its callback is stored,
    // not called, and the load is not repeated.
    manager->RequestAA<GameObject>("missing", [&](GameObject*) { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 0);
    // The map holds entries by their base type, so a cast to the asset's type is needed to reach
    // the callbacks.
    auto entry = std::dynamic_pointer_cast<MyAAManager::AOData<GameObject>>(manager->aaDic.at("missing"));
    EXPECT_EQ(entry->onFinish.size(), 2u);
    manager->Release<GameObject>("missing");
    EXPECT_TRUE(manager->aaDic.empty());
}

TEST_F(MyAAManagerTest, ReferencesAndListsLoadInKeyOrder) {
    const std::vector<engine::AssetReference> references{engine::AssetReference("c2000001h2000001h2000001h2000001"),
                                                         engine::AssetReference("c2000001c2000001c2000001c2000001")};
    std::vector<std::string> names;
    manager->RequestAA<GameObject>(&references, [&](std::vector<GameObject*> loaded) {
        // A reference that did not load would arrive as null in its own place, so the list is
        // checked before the name is read.
        for (GameObject* g : loaded) names.push_back(g ? g->name : "none");
    });
    Frames(1);
    // The results follow the order of the references given.
    EXPECT_EQ(names, (std::vector<std::string>{"CarHigh", "Car"}));
    EXPECT_TRUE(manager->AddressableResourceExists<GameObject>("car_2000001"));
    EXPECT_FALSE(manager->AddressableResourceExists<GameObject>("nothing"));

    // Key lists with a callback list of another length do nothing.
    const std::vector<std::string> keys{"car_2000001", "car_2000001_high"};
    const std::vector<MyAAManager::Callback<GameObject>> oneCallback{[](GameObject*) {}};
    manager->RequestAA<GameObject>(&keys, &oneCallback);
    // Two keys with one callback start no load at all, not even for the first key. The references
    // loaded above do not show here because they are kept in arDic.
    EXPECT_TRUE(manager->aaDic.empty());

    // Releasing the list removes each reference's entry, and the model's count is back at 0 a
    // frame later.
    manager->Release(&references);
    EXPECT_TRUE(manager->arDic.empty());
    Frames(1);
    EXPECT_EQ(Addressables::ReferenceCount<GameObject>("car_2000001"), 0);
}

TEST_F(MyAAManagerTest, TwoRequestsForOneVehicleModelShareTheLoadAndBothAreAnswered) {
    std::vector<std::string> answers;
    manager->RequestAACarAsync(kBike, [&](GameObject* car) { answers.push_back("garage " + car->name); }, true);
    manager->RequestAACarAsync(kBike, [&](GameObject* car) { answers.push_back("shop " + car->name); }, true);
    EXPECT_EQ(Addressables::ReferenceCount<GameObject>("car_2000001_high"), 1);
    EXPECT_TRUE(manager->LoadingCarDic.contains("car_2000001_high"));
    EXPECT_FALSE(manager->IsCarLoading(kBike));  // that asks about the plain model
    const auto handle = manager->RequestAACarAsync(kBike, false);
    // The form without a callback returns a handle, and asking again while the load is under way
    // gives the same one.
    EXPECT_TRUE(handle == manager->RequestAACarAsync(kBike, false));

    Frames(1);
    // Vehicle callbacks run in the order of the requests, unlike those of RequestAA.
    EXPECT_EQ(answers, (std::vector<std::string>{"garage CarHigh", "shop CarHigh"}));
    EXPECT_TRUE(manager->LoadingCarDic.empty());
    ASSERT_TRUE(manager->CarCacheDic.contains(kBike));

    // Cached by id: the other detail level is answered at once with the same model.
    GameObject* plain = nullptr;
    manager->RequestAACarAsync(kBike, [&](GameObject* car) { plain = car; }, false);
    ASSERT_NE(plain, nullptr);
    // The cache goes by id and ignores the detail level, so whoever asks for the plain model here
    // receives the high one.
    EXPECT_EQ(plain->name, "CarHigh");
    // The handle form ignores the detail level as well: asked for the high model, it returns the
    // handle first made for the plain one.
    EXPECT_TRUE(manager->RequestAACarAsync(kBike, true) == handle);
}

TEST_F(MyAAManagerTest, VehicleModelsThatCannotLoad) {
    std::vector<GameObject*> answers;
    manager->RequestAACarAsync(kBrokenBike, [&](GameObject* car) { answers.push_back(car); }, false);
    EXPECT_TRUE(manager->IsCarLoading(kBrokenBike));
    Frames(1);
    // A vehicle's callback is called with null when its model fails, so callbacks given here must
    // check their argument.
    EXPECT_EQ(answers, (std::vector<GameObject*>{nullptr}));
    manager->RequestAACarAsync(kBrokenBike, [&](GameObject* car) { answers.push_back(car); }, true);
    EXPECT_EQ(answers.size(), 2u);  // cached failure: answered at once, no new load

    // An id without a row throws from the call itself, in both forms, and even when no callback
    // was given.
    EXPECT_THROW(manager->RequestAACarAsync(12345, {}, true), std::runtime_error);
    EXPECT_THROW(manager->RequestAACarAsync(12345, true), std::runtime_error);
}

TEST_F(MyAAManagerTest, DuplicateVehicleIdIsAConfigurationError) {
    std::filesystem::path table = root / "content/Resources/Datacrate_2/SO_CarConfig.json";
    // The table is rewritten with the id 7 in two rows before this test's first vehicle request.
    // The request throws instead of choosing one of the two paths.
    std::ofstream(table) << R"({"CarConfigList": [{"CarID": 7, "AAPath": "car_2000001"}, {"CarID": 7, "AAPath": "missing"}]})";
    EXPECT_THROW(manager->RequestAACarAsync(7, {}, false), std::runtime_error);
}

TEST_F(MyAAManagerTest, DownloadBatchReportsSizeProgressAndCompletion) {
    const auto& catalog = Addressables::Catalog();
    // The expected size is the level's file plus its road file, so what the level needs besides
    // itself counts towards the batch.
    const long long expected = static_cast<long long>(std::filesystem::file_size(catalog.Find("level_1")->file) +
                                                      std::filesystem::file_size(catalog.Find("level_1_road")->file));
    // The low limit spreads the download over several frames; without that there would be too few
    // progress readings to compare.
    engine::Settings::Set("download-bytes-per-frame", "1500");
    std::vector<long long> sizes;
    int finished = 0;
    auto wait = manager->RequestDownLoad("level_1", engine::AssetReference("a3c1e5f7091b2d4f6a8c0e2b4d6f8a0c"),
                                         [&](long long size) { sizes.push_back(size); }, [&] { ++finished; });
    EXPECT_TRUE(manager->IsBeginDownload("level_1"));
    EXPECT_FALSE(manager->IsDownloadFinish("level_1"));

    std::vector<float> progress;
    // The limit of 30 frames turns a download that never ends into a failed assertion below
    // instead of a hanging test.
    for (int frame = 0; frame < 30 && !wait.IsCompleted(); ++frame) {
        Frames(1);
        const auto& batch = manager->AADownLoadRequestDic.at("level_1");
        if (batch.handle.IsValid() && !batch.isTotalFinish) progress.push_back(batch.handle.PercentComplete());
    }
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Result(), expected);
    EXPECT_EQ(sizes, (std::vector<long long>{expected}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(manager->IsDownloadFinish("level_1"));
    EXPECT_EQ(manager->AADownLoadRequestDic.at("level_1").size, expected);
    EXPECT_GE(progress.size(), 3u);
    // Sorted means that progress may stand still between two frames but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // Asked again under the same name: nothing more, only this caller's size callback, with 0.
    std::vector<long long> againSizes;
    auto again = manager->RequestDownLoad("level_1", engine::AssetReference("a3c1e5f7091b2d4f6a8c0e2b4d6f8a0c"),
                                          [&](long long size) { againSizes.push_back(size); }, [&] { ++finished; });
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), 0);
    EXPECT_EQ(againSizes, (std::vector<long long>{0}));
    // The second caller's finish callback is not called for a batch already done; such a caller
    // has to go by the size of 0 or by IsDownloadFinish.
    EXPECT_EQ(finished, 1);
}

TEST_F(MyAAManagerTest, BatchWithNothingToDownloadIsFinishedAtOnce) {
    std::vector<long long> sizes;
    int finished = 0;
    auto wait = manager->RequestDownLoad("local", std::vector<std::string>{"bike", "effect"},
                                         [&](long long size) { sizes.push_back(size); }, [&] { ++finished; });
    Frames(2);
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Result(), 0);
    EXPECT_EQ(sizes, (std::vector<long long>{0}));
    // With nothing to download the finish callback stays silent although the batch counts as
    // finished, so code that waits for it alone would wait for ever.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(manager->IsDownloadFinish("local"));
}

TEST_F(MyAAManagerTest, FailedBatchIsNotReportedAsNothingToDownloadAndIsTriedAgain) {
    const auto road = Addressables::Catalog().Find("level_1_road")->file;
    const auto aside = root / "road.json";
    auto wait = manager->RequestDownLoad(
        "level_1", std::vector<std::string>{"level_1"},
        [&](long long) { std::filesystem::rename(road, aside); },  // the store loses a file mid-way
        [] { ADD_FAILURE() << "a failed batch is not finished"; });
    Frames(3);
    ASSERT_TRUE(wait.IsCompleted());
    // A failed batch gives -1, since 0 already means that there was nothing to download.
    EXPECT_EQ(wait.Result(), -1);
    const auto& batch = manager->AADownLoadRequestDic.at("level_1");
    // The entry stays in the map marked as failed and not as finished, which goes with the same
    // name being accepted again below.
    EXPECT_TRUE(batch.isFailed);
    EXPECT_FALSE(batch.isTotalFinish);

    std::filesystem::rename(aside, road);
    int finished = 0;
    // The retry uses the same name and passes no size callback, which is allowed.
    auto retry = manager->RequestDownLoad("level_1", std::vector<std::string>{"level_1"}, {}, [&] { ++finished; });
    Frames(3);
    ASSERT_TRUE(retry.IsCompleted());
    // A size above 0 shows that the failed attempt did not leave the level counted as downloaded.
    EXPECT_GT(retry.Result(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(manager->IsDownloadFinish("level_1"));
    EXPECT_FALSE(manager->AADownLoadRequestDic.at("level_1").isFailed);
}

TEST_F(MyAAManagerTest, UnknownBatchKeyEndsTheWaitWithTheLoadersError) {
    auto wait = manager->RequestDownLoad("nowhere", std::vector<std::string>{"no_such_level"}, {}, {});
    Frames(2);
    // An unknown key ends the wait with an exception that Result throws, not with the -1 of a
    // download that broke off.
    ASSERT_TRUE(wait.IsFaulted());
    EXPECT_THROW(wait.Result(), engine::AssetLoadError);
    EXPECT_TRUE(manager->AADownLoadRequestDic.at("nowhere").isFailed);
}

TEST_F(MyAAManagerTest, CatalogueUpdateWithoutChangesStillFinishes) {
    int finished = 0;
    manager->UpdateCatalog([&] { ++finished; });
    Frames(2);
    EXPECT_EQ(finished, 1);
    // The update counts as done even when no catalogue had changed; the empty key list is what
    // tells the two cases apart.
    EXPECT_TRUE(manager->isUpdateCatalog);
    EXPECT_TRUE(manager->updateKeys().empty());
}



TEST_F(MyAAManagerTest, ShippedCatalogueHasEveryVehicleModel) {
    engine::Settings::Set("content-dir", SR_CONTENT_DIR);
    engine::Resources::UnloadAll();
    // The tables and the catalogue are cached separately, so both are dropped; otherwise the
    // shipped paths could be checked against the fixture's catalogue.
    Addressables::Reset();
    const auto check = [&](const std::map<int, std::string>& paths) {
        // An empty map would pass the loop below without checking anything. The assertion leaves
        // just this lambda, so the second map is still checked when the first one fails.
        ASSERT_FALSE(paths.empty());
        for (const auto& [id, path] : paths) EXPECT_NE(Addressables::Catalog().Find(path), nullptr) << id << " " << path;
    };
    check(manager->carIDAndPathDic());
    check(manager->highModuleCarIDAndPathDic());
}

}  // namespace
