/*
 * Turns race events into text: the beginning of a level notes the start time and level number, and
 * the finish closes that record, adds it to the running totals and hands one line to the writer.
 * Finish events are listened for only from the first level beginning onward, and the racing flag
 * then pairs each counted finish with a beginning. The summary is worked out from the totals
 * alone, so it can be asked for between races.
 */
#include "game/play/PlayThroughReport.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/world/ai/MyCarAIManager.h"

void PlayThroughReport::Listen() {
    EventCenter::AddListener(EventCode::Game_LevelBegin, {this, [this](const std::any&, const KTEventArgs&) {
        OnLevelBegin();
    }});
}

void PlayThroughReport::OnLevelBegin() {
    // The level flow settles the reward in its own finish handler: this one goes after it, so it is added
    // once the flow has registered its own (at start-up, before any race begins).
    if (!listeningFinish_) {
        listeningFinish_ = true;
        EventCenter::AddListener(EventCode::Game_PlayerArriveFinishArea,
                                 {this, [this](const std::any&, const KTEventArgs&) { OnFinish(); }});
    }
    // A second beginning without a finish just restarts the timing, so an abandoned race adds
    // neither a line nor a total.
    racing_ = true;
    beginTime_ = engine::Time::timeAsDouble();
    // Read at the start, so the line names the level that was raced even if the count has moved on
    // by the finish.
    level_ = GameManager::Instance()->totalLevelCount();
}

void PlayThroughReport::OnFinish() {
    // The finish line and the vehicle's own collider may both report one finish.
    if (!racing_) return;
    racing_ = false;
    GameManager* game = GameManager::Instance();
    const MonoPlayerCarLevelProgress* progress = MyCarAIManager::Instance()->playerProgress.get();
    // Without a progress record, or with a rank below 1, the race counts as a first place.
    const int place = progress ? std::max(progress->Rank(), 1) : 1;
    const bool boss = game->currentUploadLevelType == 2;
    int gold = 0;
    // A boss race pays its configured reward and only for first place; a lost one, or one with no
    // reward entry, reports 0 gold.
    if (!boss) {
        gold = game->lastResult.gold;
    } else if (place == 1) {
        const BossManager* bosses = BossManager::Instance();
        if (const BossRewardInfo* reward = bosses->GetRewardInfo(bosses->bossIndex())) gold = reward->RewardCount;
    }
    const double seconds = engine::Time::timeAsDouble() - beginTime_;
    ++races_;
    wins_ += place == 1;
    placeSum_ += place;
    gold_ += gold;
    raceSeconds_ += seconds;
    writer_(RaceLine(races_, level_, game->currentLevelStandardName,
                     place, static_cast<int>(game->CurrentCarList.size()), seconds, gold));
}

std::string PlayThroughReport::RaceLine(int race, int level, const std::string& levelName, int place, int racers,
                                        double seconds, int gold) {
    return fmt::format("race {}: level {} ({}) place {}/{} time {:.3f} s gold {}", race, level, levelName, place,
                       racers, seconds, gold);
}

std::string PlayThroughReport::Summary() const {
    // Before the first finish the mean is given as 0, which avoids dividing by zero.
    const double meanPlace = races_ ? static_cast<double>(placeSum_) / races_ : 0;
    return fmt::format("play-through: {} races, {} won, mean place {:.2f}, {:.3f} s raced, {} gold", races_, wins_,
                       meanPlace, raceSeconds_, gold_);
}
