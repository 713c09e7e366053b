#pragma once

#include "engine/core/Component.h"

namespace engine {

// The in-game log console: while shown, every GUI pass draws the log's buffered entries.
class LogViewer : public Component {
public:
    bool isShown() const { return shown_; }
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }

    void OnGUI() override;

private:
    bool shown_ = false;
};

}  // namespace engine
