#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace engine {

// The state of one content file being read: its name, where in its JSON the reader is (for errors), and the
// work left for after the whole tree exists (references between objects of the file).
class ReadContext {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    // "children[1].components[0].speed"
    std::string Path() const;
    [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(file_, Path(), problem); }

    // Scopes that extend the path while a member or an array element is read.
    class Member {
    public:
        Member(ReadContext& context, std::string name);
        ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

    private:
        ReadContext& context_;
    };
    class Index {
    public:
        Index(ReadContext& context, std::size_t index);
        ~Index();
        Index(const Index&) = delete;
        Index& operator=(const Index&) = delete;

    private:
        ReadContext& context_;
    };

    // Runs later, from RunDeferred, with the path as it was here, so its errors point at the right place.
    void Defer(std::function<void(ReadContext&)> step);
    void RunDeferred();

    // Whatever the reader of the file wants field readers to reach (the object tree being built).
    void* owner = nullptr;

private:
    struct Deferred {
        std::vector<std::string> path;
        std::function<void(ReadContext&)> step;
    };

    std::string file_;
    std::vector<std::string> path_;
    std::vector<Deferred> deferred_;
};

}  // namespace engine
