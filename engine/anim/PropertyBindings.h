#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The component fields that clips may animate, by component type name and field name. A curve's property
// is the field name, with ".x"/".y"/".z" (vectors) or ".r"/".g"/".b"/".a" (colours) for one channel:
// "localPosition.x", "scale", "color.a". Register next to the type, in its .cpp:
//
//   const bool animated = engine::PropertyBindings::Register<MonoStartCount>("MonoStartCount")
//       .Field("scale", &MonoStartCount::scale).Field("count", &MonoStartCount::count);
//
// Int fields take the curve's value rounded, bool fields are true from 0.5 up. "Transform" is built in
// (localPosition, localEulerAngles, localScale). The anim module adds the UI ones: "color" of a graphic (by its
// type: "Image", "Text"...), "alpha" of "CanvasGroup", "anchoredPosition" and "sizeDelta" of "RectTransform",
// and "active" of "GameObject" (the object's own flag).
class PropertyBindings {
public:
    using Values = std::array<float, 4>;

    // One animatable field: its channels read and written together, so a vector is set once per frame.
    struct Field {
        int channels = 1;
        std::function<Values(const Component&)> get;
        std::function<void(Component&, const Values&)> set;
    };

    struct Type {
        Component* (*find)(const GameObject&) = nullptr;  // the object's component of this type
        std::map<std::string, Field, std::less<>> fields;
    };

    template <class T>
    class Registration {
    public:
        explicit Registration(Type& type) : type_(&type) {}

        template <class M>
        Registration& Field(std::string name, M T::*member) {
            PropertyBindings::Field field;
            field.channels = ChannelsOf<M>();
            field.get = [member](const Component& c) { return ToValues(static_cast<const T&>(c).*member); };
            field.set = [member](Component& c, const Values& v) { FromValues(static_cast<T&>(c).*member, v); };
            type_->fields[std::move(name)] = std::move(field);
            return *this;
        }
        // A field behind accessors (a transform's pose).
        template <class M>
        Registration& Property(std::string name, std::function<M(const T&)> get, std::function<void(T&, M)> set) {
            PropertyBindings::Field field;
            field.channels = ChannelsOf<M>();
            field.get = [get](const Component& c) { return ToValues(get(static_cast<const T&>(c))); };
            field.set = [set](Component& c, const Values& v) {
                M value{};
                FromValues(value, v);
                set(static_cast<T&>(c), value);
            };
            type_->fields[std::move(name)] = std::move(field);
            return *this;
        }

    private:
        Type* type_;
    };

    template <class T>
    static Registration<T> Register(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T>);
        Type& type = Add(std::move(typeName));
        type.find = [](const GameObject& o) -> Component* { return o.GetComponent<T>(); };
        return Registration<T>(type);
    }

    static const Type* Find(std::string_view typeName);
    // The field and channel a property name stands for; null when the type has no such field.
    static const Field* FindField(const Type& type, std::string_view property, int* channel);

private:
    static Type& Add(std::string typeName);

    template <class M>
    static constexpr int ChannelsOf() {
        if constexpr (std::is_same_v<M, Vector2>) return 2;
        else if constexpr (std::is_same_v<M, Vector3>) return 3;
        else if constexpr (std::is_same_v<M, Color>) return 4;
        else {
            static_assert(std::is_same_v<M, float> || std::is_same_v<M, int> || std::is_same_v<M, bool>,
                          "animatable fields are float, int, bool, Vector2, Vector3 or Color");
            return 1;
        }
    }
    template <class M>
    static Values ToValues(const M& m) {
        if constexpr (std::is_same_v<M, Vector2>) return {m.x, m.y, 0, 0};
        else if constexpr (std::is_same_v<M, Vector3>) return {m.x, m.y, m.z, 0};
        else if constexpr (std::is_same_v<M, Color>) return {m.r, m.g, m.b, m.a};
        else if constexpr (std::is_same_v<M, bool>) return {m ? 1.0f : 0.0f, 0, 0, 0};
        else return {static_cast<float>(m), 0, 0, 0};
    }
    template <class M>
    static void FromValues(M& m, const Values& v) {
        if constexpr (std::is_same_v<M, Vector2>) m = {v[0], v[1]};
        else if constexpr (std::is_same_v<M, Vector3>) m = {v[0], v[1], v[2]};
        else if constexpr (std::is_same_v<M, Color>) m = {v[0], v[1], v[2], v[3]};
        else if constexpr (std::is_same_v<M, bool>) m = v[0] >= 0.5f;
        else if constexpr (std::is_same_v<M, int>) m = static_cast<int>(std::lround(v[0]));
        else m = v[0];
    }
};

}  // namespace engine
