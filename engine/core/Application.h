#pragma once

#include <string>

namespace engine {

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool runInBackground();
    static void SetRunInBackground(bool value);

    // Asks the program to end: at the end of the current frame (at once outside the frame loop) every
    // component hears OnApplicationQuit, and the runner stops.
    static void Quit();
    static bool isQuitting();
    // Quits because the program cannot go on (the first reason is kept); the program then exits with an error.
    static void Fail(std::string reason);
    // The reason given to Fail, empty while nothing failed.
    static const std::string& failure();

private:
    friend class Runtime;
    static void ResetState();
};

}  // namespace engine
