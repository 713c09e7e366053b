#pragma once

// How the ranking reads every racer, the player's tracker and each opponent alike.
class ILevelProgress {
public:
    virtual ~ILevelProgress() = default;
    virtual float Progress() const = 0;  // share of the current lap, 0 to 1
    virtual int LapsNum() const = 0;
    virtual int Rank() const = 0;
    virtual void SetRank(int rank) = 0;
    virtual bool IsFinish() const = 0;
    virtual void SetIsFinish(bool finish) = 0;
    virtual int GetInstanceID() const = 0;
};
