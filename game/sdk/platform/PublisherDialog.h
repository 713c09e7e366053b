#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// What the simulated publisher shows the player in a desktop build: a purchase waits for "确认支付" or "取消",
// a rewarded video counts down its length in real time and can be skipped. One request at a time: a new one
// ends the one before as cancelled. Drawn in the GUI pass, on a scene object "KelSDK 模拟界面" kept across
// scene loads; where nothing draws the GUI (a headless run), nobody can answer and the publisher answers
// from its settings instead.
class PublisherDialog : public engine::Component {
public:
    static PublisherDialog* Instance();
    // A player can see and answer the dialog.
    static bool CanAsk();

    // `answer(true)` on confirmation, `answer(false)` on cancellation.
    void AskPurchase(const std::string& productName, const std::string& productDesc, std::function<void(bool)> answer);
    // `answer(true)` once `seconds` of real time have passed, `answer(false)` when skipped.
    void PlayVideo(float seconds, std::function<void(bool)> answer);

    // The buttons, also for a scripted player.
    void Confirm();
    void Cancel();
    void Skip();

    bool IsAskingPurchase() const { return _kind == Kind::Purchase; }
    bool IsPlayingVideo() const { return _kind == Kind::Video; }
    // Whole seconds left, rounded up, as the countdown shows them.
    int SecondsLeft() const;

    void Update() override;
    void OnGUI() override;

private:
    enum class Kind { None, Purchase, Video };

    void Open(Kind kind, std::function<void(bool)> answer);
    void Close(bool result);

    Kind _kind = Kind::None;
    std::string _title;
    std::string _detail;
    float _remaining = 0;
    std::function<void(bool)> _answer;

    static inline engine::Ref<PublisherDialog> _instance;
};
