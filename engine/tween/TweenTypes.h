#pragma once

namespace engine {

// What a tween does when one loop ends and another begins.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // play the way back, then forward again
    Incremental,  // carry on from the end value by the same change
};

// How a rotation tween reaches its end.
enum class RotateMode {
    Fast,           // the shortest way on each Euler angle (never more than 180 degrees)
    FastBeyond360,  // the full Euler difference, so an end of 360 turns a whole circle
    WorldAxisAdd,   // the end value is added about the world axes
    LocalAxisAdd,   // the end value is added about the object's own axes
};

enum class PathType {
    Linear,      // straight lines between the waypoints
    CatmullRom,  // a smooth curve through every waypoint
};

// Characters a text tween shows in place of the ones still to come.
enum class ScrambleMode {
    None,       // the rest of the start text
    All,        // letters and digits
    Uppercase,
    Lowercase,
    Numerals,
    Custom,     // the characters given with the tween
};

}  // namespace engine
