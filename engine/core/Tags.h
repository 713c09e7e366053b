#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The tags objects may carry: the built-in ones ("Untagged", "Respawn", "Finish", "EditorOnly",
// "MainCamera", "Player", "GameController") and those the content adds.
class Tags {
public:
    static void Add(std::string_view tag);
    static bool Exists(std::string_view tag);
    static std::vector<std::string> All();
};

}  // namespace engine
