/*
 * Times saving and loading a JSON list of vehicle records through TotalExtend, and writing one
 * encrypted integer into stores of different sizes. Each benchmark creates a ScratchStore before
 * it stores anything, which points the data folder at a temporary directory and deletes that
 * directory when the benchmark returns.
 */
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsDatabase.h"
#include "game/frame/utilities/TotalExtend.h"

namespace {

// Shaped like an owned-vehicle record: 23 integers.
struct VehicleRecord {
    int CarId = 2000001, StarLv = 1, Wheel = 2030001, Paint = 2010001, SkidMark = 2020000;
    int operationAttribute = 40, maxVelocityAttribute = 120, accelerateAttribute = 35;
    int operationAdd = 2, maxVelocityAdd = 3, accelerateAdd = 2;
    int operationLv = 1, maxVelocityLv = 1, accelerateLv = 1;
    int changeOperation = 0, changeVelocity = 0, changeAccelerate = 0;
    int changeOperationMax = 5, changeVelocityMax = 5, changeAccelerateMax = 5;
    int changeOperationCount = 0, changeVelocityCount = 0, changeAccelerateCount = 0;
};
// Names the same 23 fields as the struct; a field added there belongs in this list too.
SR_JSON_RECORD(VehicleRecord, CarId, StarLv, Wheel, Paint, SkidMark, operationAttribute, maxVelocityAttribute,
               accelerateAttribute, operationAdd, maxVelocityAdd, accelerateAdd, operationLv, maxVelocityLv,
               accelerateLv, changeOperation, changeVelocity, changeAccelerate, changeOperationMax, changeVelocityMax,
               changeAccelerateMax, changeOperationCount, changeVelocityCount, changeAccelerateCount)

// A store in a folder of its own, removed afterwards.
class ScratchStore {
public:
    // The process id in the name keeps two runs at the same time out of each other's folder. The
    // setting changes before the data folder is reset and the database closed, so that the next
    // access starts from the new path.
    ScratchStore() : dir_(std::filesystem::temp_directory_path() / ("sr-bench-storage-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        engine::Log::SetEcho(false);
        engine::Settings::Set("data-dir", dir_.string());
        engine::DataFolder::Reset();
        engine::PrefsDatabase::Close();
    }
    ~ScratchStore() {
        // Closed first, so that the files aren't deleted under an open database.
        engine::PrefsDatabase::Close();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

// range(0) rows: 50 is a well-stocked garage.
std::vector<VehicleRecord> Rows(const benchmark::State& state) {
    std::vector<VehicleRecord> rows(static_cast<std::size_t>(state.range(0)));
    // Ids run on from 2000001, so 50 rows end at 2000050; the other fields keep their defaults.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].CarId += static_cast<int>(i);
    return rows;
}

void BM_SaveRecord(benchmark::State& state) {
    ScratchStore store;
    const auto rows = Rows(state);
    for (auto _ : state) TotalExtend::SetEncryptedJson("CAR_UPGRADE_CUSTOMIZE_SAVE_KEY", rows);
}
BENCHMARK(BM_SaveRecord)->Arg(5)->Arg(50)->Arg(500);

void BM_LoadRecord(benchmark::State& state) {
    ScratchStore store;
    // Saved once ahead of the timed loop, which then measures reading alone.
    TotalExtend::SetEncryptedJson("CAR_UPGRADE_CUSTOMIZE_SAVE_KEY", Rows(state));
    for (auto _ : state) {
        auto rows = TotalExtend::GetEncryptedJson("CAR_UPGRADE_CUSTOMIZE_SAVE_KEY", std::vector<VehicleRecord>{});
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_LoadRecord)->Arg(5)->Arg(50)->Arg(500);

// One key written again in a store already holding range(0) other keys.
void BM_EncryptedIntWrite(benchmark::State& state) {
    ScratchStore store;
    for (int i = 0; i < state.range(0); ++i) engine::EncryptedPrefs::SetInt("KEY_" + std::to_string(i), i);
    int value = 0;
    // The value rises with each pass, so no write repeats the number just stored. The key isn't
    // one of the KEY_ ones above, so it comes on top of the range(0) entries.
    for (auto _ : state) engine::EncryptedPrefs::SetInt("SELECT_CAR_ID_KEY", ++value);
}
BENCHMARK(BM_EncryptedIntWrite)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
