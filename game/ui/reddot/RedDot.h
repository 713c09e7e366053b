#pragma once

// A dot on one of the home screen's module buttons: 0 shop, 1 pass, 2 garage, 3 daily tasks.
struct RedDot {
    static constexpr int Shop = 0;
    static constexpr int Pass = 1;
    static constexpr int Garage = 2;
    static constexpr int DailyTask = 3;

    int RedDotPos = 0;
};

// The dots of one owned vehicle in the garage screens; its RedDotPos is not read.
struct CarRedDot : RedDot {
    int CarId = 0;
    bool carIcon = false;         // its cell in the vehicle list
    bool gradeEntrance = false;   // the garage's upgrade entrance
    bool changeEntrance = false;  // the upgrade screen's modification entrance

    bool operator==(const CarRedDot& other) const {
        return CarId == other.CarId && carIcon == other.carIcon && gradeEntrance == other.gradeEntrance &&
               changeEntrance == other.changeEntrance;
    }
};
