#pragma once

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

private:
    friend class Runtime;
    static void ResetState();
};

}  // namespace engine
