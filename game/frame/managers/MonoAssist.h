#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/frame/managers/CountUpdateAction.h"
#include "game/frame/managers/FpsMark.h"
#include "game/frame/singletons/KTSingleton.h"
#include "engine/core/Ref.h"
#include "game/frame/events/MulticastDelegate.h"
#include "game/frame/utilities/MyVexlorCaller.h"
#include "game/frame/managers/OneTimeAction.h"

// The frame-loop dispatcher: turns the engine's per-frame, physics-step, after-frame, GUI and quit calls
// into events and timed actions for the rest of the game, and measures the frame rate.
class MonoAssist : public KTSingleton<MonoAssist> {
public:
    using Action = std::function<void()>;
    using ActionEvent = MulticastDelegate<>;

    // Runs `action` once after `time` seconds (game time, or real time with isUnScaleTime).
    void AddOneTimeAction(float time, Action action, bool isUnScaleTime = false);
    // Calls `onUpdate` with the game frame time every frame for `time` seconds, then `onFinish` once.
    void AddOneTimeKeepExecute(float time, std::function<void(float)> onUpdate, Action onFinish,
                               bool isUnScaleTime = false);
    // The same per physics step.
    void AddOneTimeKeepExecuteForFixedUpdate(float time, std::function<void(float)> onUpdate, Action onFinish,
                                             bool isUnScaleTime = false);
    // Runs `action` on `count` consecutive frames, the first after `gap` frames.
    void AddCountUpdate(int count, Action action, int gap);
    // Runs once at the end of the next frame's dispatch, last pushed first.
    void AddOnceUpdate(Action action);
    // Runs once after the next frame, last pushed first.
    void AddOnceLateUpdate(Action action);

    float RealTimeFPS() const;
    void MarkFps(bool noRepeat);
    bool isFpsMarkCounting() const;
    void EndMark();
    float GetFpsMarkAvg() const;
    float GetFPSMarkAvgGap() const;
    void SetExtraString(std::string str);

    // The readout's colour: red to green by fps / 60, green above 60, as "#RRGGBB".
    static std::string FpsColorHex(float fps);
    // The readout's rich text for the current reading, formatted again only when the reading changes.
    const std::string& FpsLabelText();

    // Hands the scene's log-viewer switch to its button.
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnGUI() override;
    void OnApplicationQuit() override;

    // The quit marker, in the data folder.
    static constexpr const char* QuitMarkerFile = "结束记录.txt";
    static constexpr const char* QuitMarkerText = "崩溃测试";

    float fpsByDeltatime = 0.5f;
    float passedTime = 0;
    int frameCount = 0;
    float realtimeFPS = 0;
    std::string ExtraString;
    bool isNeedVexlor = false;
    bool isShowFPS = false;
    FpsMark mark;
    ActionEvent EventUpdate;
    ActionEvent EventUpdate_After;
    ActionEvent EventFixedUpdate;
    ActionEvent EventLateUpdate;
    ActionEvent EventAppQuit;
    ActionEvent EventGUI;
    std::vector<Action> LateUpdateOnceStack;
    std::vector<Action> UpdateOnceStack;
    ActionEvent EventUpdateSpecialForCharacter;
    ActionEvent EventUpdateSpecialForEnemy;
    std::vector<OneTimeAction> OneTimeActionList;
    std::vector<OneTimeKeepExcuteAction> OneTimeActionKeepExcuteList;
    std::vector<CountUpdateAction> CountUpdateActionList;
    std::vector<OneTimeKeepExcuteAction> OneTimeActionKeepExcuteForFixedUpdateList;
    engine::Ref<MyVexlorCaller> ReportCaller;

private:
    static void WalkKeepExecute(std::vector<OneTimeKeepExcuteAction>& list, float gameTime, float realTime);
    static void Drain(std::vector<Action>& stack);
    void WriteQuitMarker();

    std::string fpsLabel_;
    float fpsLabelFor_ = 0;
    bool fpsLabelMade_ = false;
};
