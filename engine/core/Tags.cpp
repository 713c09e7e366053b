#include "engine/core/Tags.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string>& List() {
    static std::vector<std::string> tags{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                         "GameController"};
    return tags;
}

}  // namespace

void Tags::Add(std::string_view tag) {
    if (!tag.empty() && !Exists(tag)) List().emplace_back(tag);
}

bool Tags::Exists(std::string_view tag) {
    const auto& tags = List();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::vector<std::string> Tags::All() { return List(); }

}  // namespace engine
