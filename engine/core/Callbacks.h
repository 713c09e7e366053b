#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The listeners of one notification (a click, a new value, a director stopping, a track entry completing),
// run in the order added. Listeners added or removed while it runs take effect from the next call. A copy
// (a component instantiated from a template) starts without listeners: they belong to the code that added
// them, which may hold the original.
template <class... Args>
class Callbacks {
public:
    using Listener = std::function<void(Args...)>;

    Callbacks() = default;
    Callbacks(const Callbacks&) {}
    Callbacks& operator=(const Callbacks&) = delete;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        Own().push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        if (listeners_) std::erase_if(Own(), [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.reset(); }
    int listenerCount() const { return listeners_ ? static_cast<int>(listeners_->size()) : 0; }

    // A call holds on to the list it started with: a change meanwhile goes to a copy, and the list lives on
    // even if its owner goes during the call. No copy is made for a call nobody changes the list in.
    void Invoke(Args... args) const {
        if (!listeners_) return;
        const std::shared_ptr<const std::vector<Entry>> running = listeners_;
        for (const Entry& e : *running) {
            if (e.listener) e.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };

    std::vector<Entry>& Own() {
        if (!listeners_) {
            listeners_ = std::make_shared<std::vector<Entry>>();
        } else if (listeners_.use_count() > 1) {
            listeners_ = std::make_shared<std::vector<Entry>>(*listeners_);
        }
        return *listeners_;
    }

    std::shared_ptr<std::vector<Entry>> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
