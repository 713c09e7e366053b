/*
 * Shows one text message at a time, centred on the screen. ShowToast stores the text, has Layout
 * choose a font size and place the rectangles, then starts the timer; Update runs the timer out
 * and OnGUI draws while IsPlaying is set. Layout is run once per toast, so a later change of
 * screen size takes effect with the next one.
 */
#include "game/sdk/platform/ToastGUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Gui.h"

namespace {

// Walks the text by UTF-8 lead byte and returns the widest line and the total height. At size 24,
// two Chinese characters, a space and "OK" give 2 * 24 + 3 * 12 = 84 wide and 28.8 high.
engine::Vector2 EstimateText(std::string_view text, int fontSize) {
    float lineWidth = 0, widest = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (text[i] == '\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
        } else {
            // Three- and four-byte UTF-8 sequences are the wide scripts (Chinese among them).
            lineWidth += static_cast<float>(fontSize) * (length >= 3 ? 1.0f : 0.5f);
        }
        i += length;
    }
    // The last line has no newline to close it, so its width is compared here.
    return {std::max(widest, lineWidth), static_cast<float>(fontSize) * 1.2f * static_cast<float>(lines)};
}

// A function-local static is initialised at first use, so a measurer can be installed during
// start-up whatever the order of static initialisation.
ToastGUI::TextMeasurer& Measurer() {
    static ToastGUI::TextMeasurer measurer = EstimateText;
    return measurer;
}

}  // namespace

// An empty measurer brings the estimate back, so Layout has a callable one at any time.
void ToastGUI::SetTextMeasurer(TextMeasurer measurer) { Measurer() = measurer ? std::move(measurer) : EstimateText; }

ToastGUI* ToastGUI::Instance() {
    // The lock keeps two first callers from creating an overlay each.
    std::lock_guard lock(_lock);
    if (!_instance) {
        engine::GameObject* object = engine::GameObject::Create("VELTO_TOAST_GUI");
        _instance = object->AddComponent<ToastGUI>();
        engine::Object::DontDestroyOnLoad(object);
    }
    return _instance.get();
}

int ToastGUI::ShowToast(const std::string& content, float duration) {
    TxtContent = content;
    // Needs TxtContent already set, since it measures that text.
    Layout();
    IsPlaying = true;
    PlayingTime = 0;
    Duration = duration;
    return ++PopUpID;
}

void ToastGUI::Layout() {
    const float screenWidth = static_cast<float>(engine::DeviceInfo::ScreenWidth());
    const float screenHeight = static_cast<float>(engine::DeviceInfo::ScreenHeight());
    RectBg.width = std::clamp(screenWidth * 0.8f, 600.0f, 1920.0f);
    engine::Vector2 size;
    // With a 1080 pixel screen the background is 864 wide and the limit 691.2; ten Chinese
    // characters are estimated at 800 for size 80 and 640 for size 64, so 64 wins. When nothing
    // fits, fontSize and size keep the values of the last option.
    for (int option : FontSizeOptions) {
        fontSize = option;
        size = Measurer()(TxtContent, option);
        if (size.x < 0.8f * RectBg.width) break;
    }
    RectBg.height = size.y + 44;
    RectBg.x = (screenWidth - RectBg.width) / 2;
    RectBg.y = (screenHeight - RectBg.height) / 2;
    RectLabel = engine::Rect(RectBg.x + (RectBg.width - size.x) / 2, RectBg.y + (RectBg.height - size.y) / 2, size.x,
                             size.y);
}

void ToastGUI::Update() {
    if (!IsPlaying) return;
    PlayingTime += engine::Time::unscaledDeltaTime();
    if (PlayingTime > Duration) IsPlaying = false;
}

void ToastGUI::OnGUI() {
    if (!IsPlaying) return;
    engine::Gui::Label(RectLabel, fmt::format("<size={0}><color=#FFFFFFFF>{1}</color></size>", fontSize, TxtContent));
}
