#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad content: names the file and the place inside it (a JSON path such as "children[1].components[0].speed"),
// so whoever authored it can find the fault without a debugger.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string path, const std::string& problem)
        : std::runtime_error(Describe(file, path, problem)), file_(std::move(file)), path_(std::move(path)) {}

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    static std::string Describe(const std::string& file, const std::string& path, const std::string& problem) {
        return file + (path.empty() ? std::string() : ": " + path) + ": " + problem;
    }

    std::string file_;
    std::string path_;
};

}  // namespace engine
