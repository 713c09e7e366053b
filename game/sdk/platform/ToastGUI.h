#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

// A short text message over everything, drawn in the immediate-mode GUI pass. It stays for its duration of
// real time (pauses do not stop it); a new toast replaces the one on screen.
class ToastGUI : public engine::Component {
public:
    // Tried largest first; the first whose text is narrower than 0.8 of the background wins, else the last.
    static constexpr std::array<int, 8> FontSizeOptions = {118, 102, 96, 80, 64, 48, 32, 24};

    // Measures a text at a font size in pixels. The renderer installs its own; the default is an estimate
    // (a Chinese character one em wide, any other character half an em; lines 1.2 em high).
    using TextMeasurer = std::function<engine::Vector2(std::string_view text, int fontSize)>;
    static void SetTextMeasurer(TextMeasurer measurer);

    // The one toast overlay, on a scene object "VELTO_TOAST_GUI" that survives scene loads.
    static ToastGUI* Instance();

    // Shows `content` for `duration` seconds and returns the new toast's id (1 for the first).
    int ShowToast(const std::string& content, float duration);

    void Update() override;
    void OnGUI() override;

    int PopUpID = 0;
    int fontSize = 0;
    engine::Rect RectBg;
    engine::Rect RectLabel;
    bool IsPlaying = false;
    float PlayingTime = 0;
    float Duration = 0;
    std::string TxtContent;

private:
    void Layout();

    static inline engine::Ref<ToastGUI> _instance;
    static inline std::mutex _lock;
};
