/*
 * Keeps two process-wide tables, shaders by name and property names by number. Shaders are seeded
 * from the built-in ones on first use and handed out as addresses that stay good, since each sits
 * in its own allocation and is overwritten in place, never erased. Property names are numbered in
 * order of first request, under a lock.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Shaders() {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders = [] {
        std::map<std::string, std::unique_ptr<Shader>, std::less<>> made;
        for (Shader& shader : BuiltinShaders()) {
            // Copied first, because the move on the next line empties the shader's own name.
            std::string name = shader.name();
            made[name] = std::make_unique<Shader>(std::move(shader));
        }
        return made;
    }();
    return shaders;
}

struct PropertyNames {
    std::mutex lock;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderPass> passes, int renderQueue, MaterialPropertyBlock defaults)
    : name_(std::move(name)), passes_(std::move(passes)), renderQueue_(renderQueue), defaults_(std::move(defaults)) {}

const Shader* Shader::Find(std::string_view name) {
    auto& shaders = Shaders();
    auto it = shaders.find(name);
    if (it == shaders.end()) {
        Log::ErrorF("Shader \"{0}\" not found", std::string(name));
        return nullptr;
    }
    return it->second.get();
}

bool Shader::Exists(std::string_view name) { return Shaders().contains(name); }

const Shader* Shader::Add(Shader shader) {
    auto& slot = Shaders()[shader.name()];
    // Materials hold the shader by address, so a replacement keeps the old object alive in place.
    if (slot) {
        // Read before the assignment, which brings in the new shader's own count: at revision 2, a
        // fresh shader's 0 would land here, and 3 is stored instead.
        const int revision = slot->revision_ + 1;
        *slot = std::move(shader);
        slot->revision_ = revision;
    } else {
        slot = std::make_unique<Shader>(std::move(shader));
    }
    return slot.get();
}

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    std::lock_guard guard(n.lock);
    // The next id is the index the name will take in `names`: the first name gets 0, the second 1.
    // A known name keeps its id.
    auto [it, added] = n.ids.try_emplace(std::string(name), static_cast<int>(n.names.size()));
    if (added) n.names.emplace_back(name);
    return it->second;
}

const std::string& Shader::IDToName(int id) {
    PropertyNames& n = Names();
    std::lock_guard guard(n.lock);
    static const std::string none;
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[id] : none;
}

}  // namespace engine
