#pragma once

#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineComputer.h"
#include "engine/math/Vector3.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/race/progress/MonoCanvasHeadPlayer.h"
#include "game/race/route/ILevelProgress.h"

class CarForSelect;
class LevelProgressNode;
class MonoFlyForCar2;

enum class ProgressState { None = 0, Fly = 1, Spline = 2, Finish = 3 };

// The player's progress along the route: the lap share each physics step, the hand-over to the next route
// stretch, the laps (the second lap line ends a boss race) and the finish, whose rank the ranking fixes;
// each tenth of the way is reported, with a look at the frame rate and the network. Keeps the NOS label
// over the vehicle.
class MonoPlayerCarLevelProgress : public engine::Component, public ILevelProgress {
public:
    // Metres left on a stretch when the vehicle is handed to the next one.
    static constexpr float HandOverDistance = 16;

    engine::Ref<CarForSelect> car;
    ProgressState progressState = ProgressState::None;
    double currentSplinePercent = 0;
    // The tenths of progress reported so far; empty until the race screen starts the reports.
    std::vector<int> beenSendFPSDic;
    engine::Ref<MonoCanvasHeadPlayer> playerHeadNOSInfo;
    engine::Vector3 smoothV3;

    // Binds the tracker to the player's vehicle; nothing when it is bound already.
    void Init(CarForSelect& vehicle);
    void CleanUp();
    void OnDestroy() override { CleanUp(); }

    float Progress() const override { return progress_; }
    int LapsNum() const override { return lapsNum_; }
    int Rank() const override { return rank_; }
    void SetRank(int rank) override { rank_ = rank; }
    bool IsFinish() const override { return isFinish_; }
    // The first finish asks the ranking for the finishing rank.
    void SetIsFinish(bool finish) override;
    int GetInstanceID() const override { return engine::Object::GetInstanceID(); }

    // A lap line: the second one ends the race.
    void AddLaps();
    void SetFinish();
    // The tenth-of-progress report of a seat, and the frame-rate check after it.
    void Report(float seat);

    void OnFixedUpdate();
    void OnUpdate();
    // A jump of the route has begun: the vehicle flies.
    // The respawn puts the vehicle on `spline`: the driving manager's projector follows it.
    void ForceSetSpline(engine::SplineComputer* spline);
    void OnJump(const MonoFlyForCar2* jump);

private:
    void ProgressStep();
    engine::Task<> LoadHeadLabel();
    void OnPlayerBeginJump(const std::any& sender, const KTEventArgs& args);
    void OnPlayerJumpFinish(const std::any& sender, const KTEventArgs& args);
    float progress_ = 0;
    int lapsNum_ = 0;
    int rank_ = 0;
    bool isFinish_ = false;
    bool bound_ = false;
};
