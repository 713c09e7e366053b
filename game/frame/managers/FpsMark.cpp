/*
 * Only running sums are kept: readings 60, 50 and 56 give an average of 55.3 and an average change
 * of 8.
 */
#include "game/frame/managers/FpsMark.h"

#include <cmath>

#include "engine/math/Mathf.h"

void FpsMark::Reset() {
    isBeginMark = true;
    isEndMark = false;
    lastFPS = totalFPS = totalGap = 0;
    Count = 0;
}

void FpsMark::Add(float fps) {
    totalFPS += fps;
    // The first reading has no predecessor; counting it would add a change measured from 0.
    if (Count > 0) totalGap += std::fabs(fps - lastFPS);
    lastFPS = fps;
    ++Count;
}

void FpsMark::End() {
    // With Count at 0 both averages return 0, so read them before ending the mark.
    Count = 0;
    isBeginMark = false;
    isEndMark = false;
}

float FpsMark::GetAvg() const {
    if (Count <= 0) return 0;
    return engine::Mathf::RoundDigits(static_cast<double>(totalFPS) / Count, 1);
}

float FpsMark::GetAvgGap() const {
    if (Count <= 1) return 0;
    return engine::Mathf::RoundDigits(static_cast<double>(totalGap) / (Count - 1), 1);
}
