#pragma once

// The languages of the game, stored by number.
enum class Il8nCountry : int {
    Chinese = 0,
    English = 1,
    Russian = 2,
    Thai = 3,
    Spanish = 4,
    Vietnamese = 5,
    Portuguese = 6,
    Italian = 7,
    French = 8,
    German = 9,
    Turkish = 10,
};
