#pragma once

#include <any>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineComputer.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/frame/managers/AbsManager.h"
#include "game/race/route/RespawnInfo_New.h"

class BikeControl;

// Puts the player's vehicle back on the track after a respawn request: records a safe pose every 2 s (the
// newest five) and answers with the newest that passes the trap, jump-distance and uprightness tests, else
// with a pose near the end of the last long road behind, or the level's start. Also records the opponents'
// poses for their own respawn.
class BikeResetControlManager : public AbsManagerSingleton<BikeResetControlManager> {
public:
    static BikeResetControlManager* I() { return Instance(); }
    // Binds to the level at every player registration.
    void Init() override;
    void AddEvent();
    void OnReleaseCurrentLevel();

    float recordInterval = 2;
    int maxRecordCount = 5;
    float distanceThreshold = 0.1f;       // of a spline, between two records on it
    // Units from the jump of a record's stretch or the next. Put back at rest, with the drag a launch leaves on
    // it, every vehicle of ours needs 105 units of run-up to a 170 km/h jump's lowest landing speed (140 km/h)
    // and 150 to its design speed.
    float leapDistanceThreshold = 150;
    // An opponent's put-back before a jump: opponents fly off it without the forecast, and their races were
    // balanced with this run-up.
    static constexpr float AILeapDistanceThreshold = 70;
    float upHillThreshold = 30;           // degrees of tilt at most
    float moveEndPosNearDistance = 100;   // units before the end of the fallback's road
    engine::Ref<engine::SplineComputer> recordSpline;
    std::vector<RespawnInfo_New> posionHistory;               // oldest first
    std::map<int, std::vector<RespawnInfoAI>> respawnInfoAI;  // by opponent id, oldest first
    RespawnInfo_New previousPosion;
    double splinePercent = 0;
    int recursionIndex = 0;
    float timer = 0;

    // The player's record at `index` (0 the oldest), or null.
    const RespawnInfo_New* GetPlayerDesignationRespawnInfo(int index) const;
    // The newest player record from `index` back that lies clear of the jumps, or null (also when the player has
    // no record at `index`). A vehicle put back from a standstill on a ramp falls short of the landing. For an
    // opponent's catch-up, so as far from the jumps as its own poses must be.
    const RespawnInfo_New* GetPlayerRespawnInfoClearOfJumps(int index) const;
    // The newest record of opponent `id` that lies clear of the jumps, or null.
    const RespawnInfoAI* GetAIRespawnInfoClearOfJumps(int id) const;

    void OnUpdate();
    void RecordCarPosition();
    void RecordAICarPosition();
    void OnCarCallRespawn(const std::any& sender, const KTEventArgs& args);

    void SetNearestBoxColliderPos(int index);
    bool CheckLeapSuccessfully(int index) const;
    // Whether a pose at `position` on route node `node` (index `nodeIndex`) lies further than `distance`
    // across `up` from its stretch's jump or the next one's.
    bool IsClearOfJumps(const LevelProgressNode* node, int nodeIndex, engine::Vector3 position, engine::Vector3 up,
                        float distance) const;
    bool CheckUpHill(int index);
    // The fallback pose, into previousPosion.
    void FindLastRoadResetPos();
    void SetDataLastRoadPos();
    void ExecutePlayerRespawn(bool isRudeReset);
    void PlayerRespawn(RespawnInfo_New& info, bool isRudeReset);

private:
    engine::Task<> WaitForNextFixedUpdate(engine::Ref<BikeControl> bikeControl, engine::Ref<engine::BoxCollider> boxCollider,
                                          RespawnInfo_New info, bool isRudeReset);
    void OnReleaseLevel();
    bool listening_ = false;
    bool updating_ = false;
    // From an accepted request until the vehicle is active again; requests meanwhile are the same fault.
    bool respawning_ = false;
};
