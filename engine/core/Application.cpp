/*
 * Holds the application's settings and quit state in one static object. Fail stores its reason and
 * then goes through Quit, so both end the program by the same path.
 */
#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct ApplicationState {
    int targetFrameRate = -1;
    bool runInBackground = false;
    bool quitting = false;
    std::string failure;
};

ApplicationState& State() {
    static ApplicationState s;
    return s;
}

}  // namespace

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool value) { State().runInBackground = value; }
void Application::Quit() {
    if (State().quitting) return;
    // Set before the runtime is told, so a Quit called during OnQuit returns at once instead of
    // recursing.
    State().quitting = true;
    Runtime::OnQuit();
}

bool Application::isQuitting() { return State().quitting; }

void Application::Fail(std::string reason) {
    // Stored before quitting, so the reason can already be read while OnQuit runs.
    if (State().failure.empty()) State().failure = std::move(reason);
    Quit();
}

const std::string& Application::failure() { return State().failure; }
void Application::ResetState() { State() = ApplicationState{}; }

}  // namespace engine
