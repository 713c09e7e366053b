/*
 * The Add methods fill lists that the engine callbacks empty. Update raises its events first, then
 * walks the one-time, keep-execute and counted lists, drains the once stack, and last measures the
 * frame rate, feeding the mark while one runs. FixedUpdate walks its own timers before raising its
 * event, and LateUpdate raises its event before draining its stack. Because running actions may
 * add more, the walks never use a reference into a list after calling out.
 */
#include "game/frame/managers/MonoAssist.h"

#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Gui.h"
#include "game/frame/utilities/TotalExtend.h"

void MonoAssist::Awake() {
    Instance();  // kept across scene loads; a second one in the scene is a fault and throws here
    if (ReportCaller) ReportCaller->isEnable = isNeedVexlor;
}

void MonoAssist::AddOneTimeAction(float time, Action action, bool isUnScaleTime) {
    // Refused here because Update calls a one-time action without testing it, unlike the other
    // lists, where an empty action is skipped.
    if (!action) throw std::invalid_argument("AddOneTimeAction needs an action");
    OneTimeActionList.push_back({std::move(action), time, isUnScaleTime});
}

namespace {
OneTimeKeepExcuteAction KeepExecute(float time, std::function<void(float)> onUpdate, std::function<void()> onFinish,
                                    bool isUnScaleTime) {
    OneTimeKeepExcuteAction entry;
    // The finishing callback goes into the action field, which WalkKeepExecute runs when the time
    // is up.
    entry.action = std::move(onFinish);
    entry.time = time;
    entry.isUnScaleTime = isUnScaleTime;
    entry.onUpdate = std::move(onUpdate);
    return entry;
}
}  // namespace

void MonoAssist::AddOneTimeKeepExecute(float time, std::function<void(float)> onUpdate, Action onFinish,
                                       bool isUnScaleTime) {
    OneTimeActionKeepExcuteList.push_back(KeepExecute(time, std::move(onUpdate), std::move(onFinish), isUnScaleTime));
}

void MonoAssist::AddOneTimeKeepExecuteForFixedUpdate(float time, std::function<void(float)> onUpdate,
                                                     Action onFinish, bool isUnScaleTime) {
    OneTimeActionKeepExcuteForFixedUpdateList.push_back(
        KeepExecute(time, std::move(onUpdate), std::move(onFinish), isUnScaleTime));
}

void MonoAssist::AddCountUpdate(int count, Action action, int gap) {
    // The values follow the struct's field order: Count, Gap, num, action.
    CountUpdateActionList.push_back({count, gap, 0, std::move(action)});
}

void MonoAssist::AddOnceUpdate(Action action) { UpdateOnceStack.push_back(std::move(action)); }

void MonoAssist::AddOnceLateUpdate(Action action) { LateUpdateOnceStack.push_back(std::move(action)); }

float MonoAssist::RealTimeFPS() const { return engine::Mathf::RoundDigits(realtimeFPS, 2); }

void MonoAssist::MarkFps(bool noRepeat) {
    // With noRepeat a running mark keeps its readings; without it they are discarded and the mark
    // starts over.
    if (noRepeat && isFpsMarkCounting()) return;
    mark.Reset();
}

bool MonoAssist::isFpsMarkCounting() const { return mark.isBeginMark && !mark.isEndMark; }

void MonoAssist::EndMark() { mark.End(); }

float MonoAssist::GetFpsMarkAvg() const { return mark.GetAvg(); }

float MonoAssist::GetFPSMarkAvgGap() const { return mark.GetAvgGap(); }

void MonoAssist::SetExtraString(std::string str) { ExtraString = std::move(str); }

// Entries are walked by index with the length read again at every step, so entries added by a running action
// are reached in the same walk. An entry is taken out before its final action runs, so one that throws is not
// met again on the next frame.
void MonoAssist::Update() {
    // Listeners run before the lists are walked, so a timed action added by one already loses this
    // frame's time in this same call.
    EventUpdate.Invoke();
    EventUpdateSpecialForCharacter.Invoke();
    EventUpdateSpecialForEnemy.Invoke();
    EventUpdate_After.Invoke();

    const float gameTime = engine::Time::deltaTime();
    const float realTime = engine::Time::unscaledDeltaTime();

    for (std::size_t i = 0; i < OneTimeActionList.size();) {
        OneTimeAction& entry = OneTimeActionList[i];
        entry.time -= entry.isUnScaleTime ? realTime : gameTime;
        if (entry.time <= 0) {
            // The action is moved out because erasing destroys the entry. The index stays put, as
            // the next entry slides into its place.
            Action action = std::move(entry.action);
            OneTimeActionList.erase(OneTimeActionList.begin() + static_cast<std::ptrdiff_t>(i));
            action();
        } else {
            ++i;
        }
    }

    WalkKeepExecute(OneTimeActionKeepExcuteList, gameTime, realTime);

    for (std::size_t i = 0; i < CountUpdateActionList.size();) {
        CountUpdateAction& entry = CountUpdateActionList[i];
        ++entry.num;
        // With Count 2 and Gap 3, frames 1 and 2 are skipped, frames 3 and 4 run the action, and
        // frame 5 takes Count to -1 and removes the entry. Gap 0 and Gap 1 both run on the first
        // frame.
        if (entry.num < entry.Gap) {
            ++i;
            continue;
        }
        --entry.Count;
        if (entry.Count >= 0) {
            // Copied, not moved: later frames need it again, and the copy stays valid if the
            // action adds an entry and the vector reallocates.
            Action action = entry.action;
            ++i;
            if (action) action();
        } else {
            CountUpdateActionList.erase(CountUpdateActionList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    Drain(UpdateOnceStack);

    ++frameCount;
    passedTime += gameTime;
    // A reading is the number of frames over the game time they took, renewed once fpsByDeltatime
    // has gathered: 30 frames in 0.5 seconds give 60.
    if (passedTime >= fpsByDeltatime) {
        realtimeFPS = engine::Mathf::RoundDigits(static_cast<double>(frameCount) / passedTime, 1);
        passedTime = 0;
        frameCount = 0;
        if (isFpsMarkCounting()) mark.Add(realtimeFPS);
    }
}

void MonoAssist::FixedUpdate() {
    // Timers go before the event, so one added by a listener of that event is first counted down
    // on the next step.
    WalkKeepExecute(OneTimeActionKeepExcuteForFixedUpdateList, engine::Time::fixedDeltaTime(),
                    engine::Time::fixedUnscaledDeltaTime());
    EventFixedUpdate.Invoke();
}

void MonoAssist::LateUpdate() {
    EventLateUpdate.Invoke();
    // An action pushed by a listener of the event above still runs in this call.
    Drain(LateUpdateOnceStack);
}

void MonoAssist::OnGUI() {
    if (!isShowFPS) return;
    // In the strip along the top edge that the screens keep clear for notches: lower, it covered the level title.
    engine::Gui::Label(engine::Rect(20, 0, 100, 100), FpsLabelText());
    engine::Gui::Label(engine::Rect(20, 200, 1000, 100), ExtraString);
    EventGUI.Invoke();
}

void MonoAssist::OnApplicationQuit() {
    // Written before the event, so a listener that throws cannot prevent it.
    WriteQuitMarker();
    EventAppQuit.Invoke();
}

std::string MonoAssist::FpsColorHex(float fps) {
    // 30 frames per second gives 0.5, the colour halfway between red and green.
    const engine::Color color =
        fps <= 60 ? engine::Color::Lerp(engine::Color::red(), engine::Color::green(), fps / 60) : engine::Color::green();
    return TotalExtend::ToHex(color);
}

const std::string& MonoAssist::FpsLabelText() {
    // The flag covers the first call, when a reading of 0 would match the initial fpsLabelFor_ and
    // return an empty label.
    if (!fpsLabelMade_ || fpsLabelFor_ != realtimeFPS) {
        fpsLabel_ = fmt::format("<size=45><color=white>帧数：<color={0}>{1}</color></color></size>",
                                FpsColorHex(realtimeFPS), realtimeFPS);
        fpsLabelFor_ = realtimeFPS;
        fpsLabelMade_ = true;
    }
    return fpsLabel_;
}

void MonoAssist::WalkKeepExecute(std::vector<OneTimeKeepExcuteAction>& list, float gameTime, float realTime) {
    for (std::size_t i = 0; i < list.size();) {
        OneTimeKeepExcuteAction& entry = list[i];
        entry.time -= entry.isUnScaleTime ? realTime : gameTime;
        // The frame that uses up the time calls only onFinish: 0.05 seconds at 0.02 a frame gives
        // two updates, then the finish.
        if (entry.time <= 0) {
            Action onFinish = std::move(entry.action);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            if (onFinish) onFinish();
        } else {
            // The copy keeps the running callback alive if it adds an entry and the list
            // reallocates.
            std::function<void(float)> onUpdate = entry.onUpdate;
            ++i;
            if (onUpdate) onUpdate(gameTime);
        }
    }
}

void MonoAssist::Drain(std::vector<Action>& stack) {
    // Actions pushed while draining run in the same drain, so an action must not push itself again
    // without a condition that ends it.
    while (!stack.empty()) {
        Action action = std::move(stack.back());
        stack.pop_back();
        if (action) action();
    }
}

// A read-only or missing data folder must not keep the quit event from its listeners.
void MonoAssist::WriteQuitMarker() {
    try {
        const std::filesystem::path file = engine::DataFolder::Path() / QuitMarkerFile;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << QuitMarkerText;
        // Closing flushes the buffer, so a failed write may show only after it; the test therefore
        // comes afterwards.
        out.close();
        if (!out) engine::Log::ErrorF("MonoAssist: cannot write the quit marker: {0}", file.string());
    } catch (const std::exception& e) {
        engine::Log::ErrorF("MonoAssist: cannot write the quit marker: {0}", e.what());
    }
}
