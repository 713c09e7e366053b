/*
 * Maps full class names to factories: Add fills the map during static initialisation and Find
 * reads it.
 */
#include "game/sdk/binding/SdkClassRegistry.h"

#include <map>
#include <stdexcept>

namespace {

// Built on first call, because registrations run from static initialisers of several .cpp files
// whose relative order is not fixed.
std::map<std::string, SdkClassRegistry::Factory, std::less<>>& Classes() {
    static std::map<std::string, SdkClassRegistry::Factory, std::less<>> classes;
    return classes;
}

}  // namespace

bool SdkClassRegistry::Add(std::string fullName, Factory factory) {
    const auto [it, added] = Classes().emplace(std::move(fullName), std::move(factory));
    if (!added) throw std::logic_error("SDK class registered twice: " + it->first);
    return true;
}

const SdkClassRegistry::Factory* SdkClassRegistry::Find(std::string_view fullName) {
    const auto it = Classes().find(fullName);
    return it == Classes().end() ? nullptr : &it->second;
}
