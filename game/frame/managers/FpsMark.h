#pragma once

// Averages the frame-rate readings taken while a mark runs: the mean reading and the mean change between
// consecutive readings.
class FpsMark {
public:
    void Reset();
    void Add(float fps);
    void End();
    // totalFPS / Count to one decimal; 0 with no sample.
    float GetAvg() const;
    // totalGap / (Count - 1) to one decimal; 0 with fewer than two samples.
    float GetAvgGap() const;

    float lastFPS = 0;
    float totalFPS = 0;
    float totalGap = 0;
    int Count = 0;
    bool isBeginMark = false;
    bool isEndMark = false;
};
