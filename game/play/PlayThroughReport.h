#pragma once

#include <functional>
#include <string>

// The headless play-through's account: one line per race as it finishes (level, place, race time, gold)
// and a summary of them all at the end. Times are game time, so a fixed frame time gives the same lines.
class PlayThroughReport {
public:
    using Writer = std::function<void(const std::string& line)>;

    explicit PlayThroughReport(Writer writer) : writer_(std::move(writer)) {}

    // Follows the races from now on.
    void Listen();
    // The summary line of the races so far.
    std::string Summary() const;

    // The line of one finished race.
    static std::string RaceLine(int race, int level, const std::string& levelName, int place, int racers,
                                double seconds, int gold);

private:
    void OnLevelBegin();
    void OnFinish();

    Writer writer_;
    bool listeningFinish_ = false;
    bool racing_ = false;
    double beginTime_ = 0;
    int level_ = 0;  // the level number the race screen shows
    int races_ = 0;
    int wins_ = 0;
    int placeSum_ = 0;
    long long gold_ = 0;
    double raceSeconds_ = 0;
};
