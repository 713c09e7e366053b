/*
 * Tracks where in the JSON the reader is, as a stack of segments that the scope objects push and
 * pop, and runs postponed steps under the path each was deferred with.
 */
#include "engine/assets/ReadContext.h"

#include <fmt/format.h>

namespace engine {

std::string ReadContext::Path() const {
    std::string path;
    for (const std::string& segment : path_) {
        if (!path.empty() && segment.front() != '[') path += '.';
        path += segment;
    }
    return path;
}

ReadContext::Member::Member(ReadContext& context, std::string name) : context_(context) {
    context_.path_.push_back(std::move(name));
}
ReadContext::Member::~Member() { context_.path_.pop_back(); }

ReadContext::Index::Index(ReadContext& context, std::size_t index) : context_(context) {
    context_.path_.push_back(fmt::format("[{}]", index));
}
ReadContext::Index::~Index() { context_.path_.pop_back(); }

void ReadContext::Defer(std::function<void(ReadContext&)> step) {
    deferred_.push_back({path_, std::move(step)});
}

void ReadContext::RunDeferred() {
    // Steps may defer more; take them in order until none are left.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        std::vector<std::string> saved = std::move(path_);
        path_ = deferred_[i].path;
        // Moved out before the call, because the step may call Defer and make deferred_
        // reallocate, which would destroy a function still running inside it. The loop uses an
        // index for the same reason.
        auto step = std::move(deferred_[i].step);
        step(*this);
        path_ = std::move(saved);
    }
    deferred_.clear();
}

}  // namespace engine
