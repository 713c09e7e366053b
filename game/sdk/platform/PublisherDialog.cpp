/*
 * Shows one simulated purchase or video dialog at a time and reports its outcome as a single bool.
 * AskPurchase and PlayVideo go through Open; a button, or the countdown in Update, then leads to
 * Close, which resets the state and calls the answer. Callers check CanAsk first, since without a
 * GUI backend there is nothing to draw the dialog or take a click.
 */
#include "game/sdk/platform/PublisherDialog.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Gui.h"

PublisherDialog* PublisherDialog::Instance() {
    if (!_instance) {
        engine::GameObject* object = engine::GameObject::Create("KelSDK 模拟界面");
        _instance = object->AddComponent<PublisherDialog>();
        engine::Object::DontDestroyOnLoad(object);
    }
    return _instance.get();
}

bool PublisherDialog::CanAsk() { return engine::Gui::backend() != nullptr; }

void PublisherDialog::AskPurchase(const std::string& productName, const std::string& productDesc,
                                  std::function<void(bool)> answer) {
    // Open has to come first: it clears the detail text, which would otherwise erase the
    // description set below.
    Open(Kind::Purchase, std::move(answer));
    _title = "模拟支付：" + productName;
    _detail = productDesc;
}

void PublisherDialog::PlayVideo(float seconds, std::function<void(bool)> answer) {
    Open(Kind::Video, std::move(answer));
    _title = "模拟激励视频";
    // A negative length becomes 0, so the video counts as watched at the next Update.
    _remaining = std::max(seconds, 0.0f);
}

void PublisherDialog::Open(Kind kind, std::function<void(bool)> answer) {
    // A dialog still open is answered with false before it is replaced, so its caller is not left
    // waiting.
    if (_kind != Kind::None) Close(false);
    _kind = kind;
    _answer = std::move(answer);
    _detail.clear();
}

// The answer may open the next dialog, so the state is cleared first.
void PublisherDialog::Close(bool result) {
    std::function<void(bool)> answer = std::move(_answer);
    _answer = nullptr;
    _kind = Kind::None;
    if (answer) answer(result);
}

// The kind check makes a call with no dialog open, or during a video, do nothing; Cancel and Skip
// are guarded the same way.
void PublisherDialog::Confirm() {
    if (_kind == Kind::Purchase) Close(true);
}

void PublisherDialog::Cancel() {
    if (_kind == Kind::Purchase) Close(false);
}

void PublisherDialog::Skip() {
    if (_kind == Kind::Video) Close(false);
}

// Rounds up, so 4.2 seconds left shows 5 and 0 appears only when no time remains.
int PublisherDialog::SecondsLeft() const { return static_cast<int>(std::ceil(_remaining)); }

// Real time: the game may be paused while the advert plays.
void PublisherDialog::Update() {
    if (_kind != Kind::Video) return;
    _remaining -= engine::Time::unscaledDeltaTime();
    // Running out of time is the one way a video reports true; skipping or replacing it reports
    // false.
    if (_remaining <= 0) Close(true);
}

void PublisherDialog::OnGUI() {
    if (_kind == Kind::None) return;
    const float width = static_cast<float>(engine::DeviceInfo::ScreenWidth());
    const float height = static_cast<float>(engine::DeviceInfo::ScreenHeight());
    const engine::Rect panel(width * 0.1f, height * 0.35f, width * 0.8f, height * 0.3f);
    engine::Gui::Box(panel, engine::Color(0.05f, 0.05f, 0.1f, 0.92f));
    // All spacing derives from a sixth of the panel height: on a screen 1000 high the panel is 300
    // and a line is 50.
    const float line = panel.height / 6;
    const engine::Rect title(panel.x + line / 2, panel.y + line / 2, panel.width - line, line);
    engine::Gui::Label(title, "<size=32><color=#FFFFFFFF>" + _title + "</color></size>");
    const engine::Rect detail(title.x, title.y + line * 1.2f, title.width, line);
    // The width left after three half-line gaps is split between two buttons. With a panel 800
    // wide and a line of 50, each is (800 - 75) / 2 = 362.5.
    const float buttonWidth = (panel.width - line * 1.5f) / 2;
    const engine::Rect left(panel.x + line / 2, panel.y + panel.height - line * 2, buttonWidth, line * 1.5f);
    const engine::Rect right(left.x + buttonWidth + line / 2, left.y, buttonWidth, left.height);
    if (_kind == Kind::Purchase) {
        engine::Gui::Label(detail, "<size=24><color=#CCCCCCFF>" + _detail + "</color></size>");
        if (engine::Gui::Button(left, "确认支付")) {
            // Confirming runs the answer at once and may open another dialog, so the cancel button
            // is not evaluated in the same pass.
            Confirm();
        } else if (engine::Gui::Button(right, "取消")) {
            Cancel();
        }
        return;
    }
    engine::Gui::Label(detail, fmt::format("<size=24><color=#CCCCCCFF>广告剩余 {0} 秒</color></size>", SecondsLeft()));
    if (engine::Gui::Button(right, "跳过")) Skip();
}
