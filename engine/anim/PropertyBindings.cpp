/*
 * Keeps the table of animatable component types by name and resolves a curve's property text to a
 * field and a channel number.
 */
#include "engine/anim/PropertyBindings.h"

#include "engine/core/Transform.h"

namespace engine {
namespace {

// Built on first use, so static initialisers in other files can register. Map entries do not move,
// so a Registration's pointer survives later additions.
std::map<std::string, PropertyBindings::Type, std::less<>>& Table() {
    static std::map<std::string, PropertyBindings::Type, std::less<>> table;
    return table;
}

int ChannelOf(char letter) {
    switch (letter) {
        case 'x': case 'r': return 0;
        case 'y': case 'g': return 1;
        case 'z': case 'b': return 2;
        case 'w': case 'a': return 3;
        default: return -1;
    }
}

}  // namespace

PropertyBindings::Type& PropertyBindings::Add(std::string typeName) { return Table()[std::move(typeName)]; }

const PropertyBindings::Type* PropertyBindings::Find(std::string_view typeName) {
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : &it->second;
}

const PropertyBindings::Field* PropertyBindings::FindField(const Type& type, std::string_view property, int* channel) {
    if (auto it = type.fields.find(property); it != type.fields.end() && it->second.channels == 1) {
        *channel = 0;
        return &it->second;
    }
    // In "localPosition.x" the dot is at 13 and the size is 15, so exactly one letter follows. A
    // vector named without a letter yields null.
    const std::size_t dot = property.rfind('.');
    if (dot == std::string_view::npos || dot + 2 != property.size()) return nullptr;
    auto it = type.fields.find(property.substr(0, dot));
    if (it == type.fields.end()) return nullptr;
    const int c = ChannelOf(property[dot + 1]);
    // "anchorMin.z" asks for channel 2 of a two-channel field and is refused.
    if (c < 0 || c >= it->second.channels) return nullptr;
    *channel = c;
    return &it->second;
}

}  // namespace engine
