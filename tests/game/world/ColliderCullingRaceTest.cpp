#include <algorithm>
#include <map>

#include "game/sdk/performance/PerformanceTool.h"
#include "game/vehicle/VehicleFixture.h"
#include "game/world/level/MonoDynamicColliderForLevel.h"
#include "support/LevelRace.h"

namespace {

using CullingRace = VehicleTest;

// The distance a racer may come to a collider's box before it must be solid: well inside the 50 m at which
// the culling switches it on, less what a racer at 280 km/h covers between two refreshes of a low tier.
constexpr float Reach = 30;

TEST_F(CullingRace, NoColliderWithinReachOfARacerIsOffOverAWholeRaceOfTheLongestLevel) {
    PerformanceTool::currentFpsLevel = FpsLevel::Low;  // the longest gap between refreshes
    const std::string level = LevelRace::Longest();
    LevelRace race(level, LevelRace::LapsOf(level));
    auto* culling = race.root->GetComponent<MonoDynamicColliderForLevel>();
    ASSERT_TRUE(culling);
    ASSERT_GT(culling->DistanceEnableColliderList.size(), 10u) << "the track and its objects";
    std::map<const engine::Collider*, int> switchedOff, switchedBackOn;
    std::map<const engine::Collider*, bool> was;
    double t = 0;
    int steps = 0, checks = 0;
    while (race.Place(t)) {
        Steps(1);
        t += engine::Time::fixedDeltaTime();
        ++steps;
        for (const ColliderAndMeshRenderer& record : culling->DistanceEnableColliderList) {
            const engine::Collider* collider = record.collider.get();
            if (!collider) continue;
            float nearest = 1e9f;
            for (const auto& racer : race.racers)
                nearest = std::min(nearest, std::sqrt(record.bounds.SqrDistance(racer->transform()->position())));
            if (nearest < Reach) {
                ++checks;
                ASSERT_TRUE(collider->enabled()) << collider->gameObject()->name << " off with a racer " << nearest
                                                 << " m from it, " << t << " s into the race";
            }
            if (was.count(collider) && was[collider] != collider->enabled())
                ++(collider->enabled() ? switchedBackOn : switchedOff)[collider];
            was[collider] = collider->enabled();
        }
    }
    EXPECT_GT(steps, 50 * 20) << "a whole race";
    EXPECT_GT(checks, 1000);
    // Colliders of objects behind the field went off, and ahead of it came on as the racers neared.
    EXPECT_GE(switchedOff.size(), 3u);
    EXPECT_GE(switchedBackOn.size(), 3u);
}

}  // namespace
