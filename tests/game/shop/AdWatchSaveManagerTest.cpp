/*
 * Checks that watched adverts are counted separately for each shop offer and kept in the plain
 * preferences.
 */
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "game/shop/AdWatchSaveManager.h"
#include "support/IsolatedTest.h"

namespace {

using AdWatchSaveManagerTest = IsolatedTest;

TEST_F(AdWatchSaveManagerTest, CountsPerOfferAndNeverBelowZero) {
    EXPECT_EQ(AdWatchSaveManager::IncrementWatchCount("Pack_Gold"), 1);
    EXPECT_EQ(AdWatchSaveManager::IncrementWatchCount("Pack_Gold"), 2);
    EXPECT_EQ(AdWatchSaveManager::GetWatchCount("Pack_Nos"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AdWatch_Pack_Gold"), 2);
    // The negative count reads back as 0 while the key remains, so it is clamped and not deleted.
    AdWatchSaveManager::SetWatchCount("Pack_Gold", -5);
    EXPECT_EQ(AdWatchSaveManager::GetWatchCount("Pack_Gold"), 0);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("AdWatch_Pack_Gold"));
}

}  // namespace
