#pragma once
// Scene fields by name. C++ has no reflection, so a component lists the fields that hold
// references to scene objects with one line, CS_FIELDS(a, b, c), which stringises their names:
//
//   class Finish : public Component {
//   public:
//       Ref<PlayManager> man;
//       Ref<GameObject> banner;
//       CS_FIELDS(man, banner)
//   };
//
// A FieldVisitor then meets every listed field with the object it reaches: the naming
// check of the scenes (docs/scripting.md) walks them. A field the component fills itself at
// run time (the car on display) is a scene field only when the scene fills it: leave it out.
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/ref.h"

namespace cs {

class GameObject;
class Text;
class Text3D;
class Image;
class Panel;
class Button;
class Toggle;
class Slider;
class Container;
class AudioSource;

// What a field holds, which decides the name its object carries.
enum class FieldKind {
    Object,     // a scene object (a panel, a button's object, a display spot)
    Widget,     // a widget or a sound: an object that exists to fill the field
    Component,  // another component (a manager, a camera, a wheel): named for what it is, not for the field
};

template <class T>
constexpr FieldKind FieldKindOf() {
    if constexpr (std::is_same_v<T, GameObject>) {
        return FieldKind::Object;
    } else if constexpr (std::is_same_v<T, Text> || std::is_same_v<T, Text3D> || std::is_same_v<T, Image> ||
                         std::is_same_v<T, Panel> || std::is_same_v<T, Button> || std::is_same_v<T, Toggle> ||
                         std::is_same_v<T, Slider> || std::is_same_v<T, Container> || std::is_same_v<T, AudioSource>) {
        return FieldKind::Widget;
    } else {
        return FieldKind::Component;
    }
}

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // One reference: `index` is its place in a list field, -1 for a single field; `object`
    // is the object it reaches, nullptr when it is empty.
    virtual void Field(std::string_view name, int index, const GameObject* object, FieldKind kind) = 0;
};

namespace detail {

template <class T>
void VisitField(FieldVisitor& visitor, std::string_view name, const Ref<T>& ref) {
    visitor.Field(name, -1, ref.object(), FieldKindOf<T>());
}

template <class T>
void VisitField(FieldVisitor& visitor, std::string_view name, const std::vector<Ref<T>>& refs) {
    for (size_t i = 0; i < refs.size(); ++i)
        visitor.Field(name, static_cast<int>(i), refs[i].object(), FieldKindOf<T>());
}

// The next name of a comma-separated list, without spaces; `names` moves past it.
std::string_view NextFieldName(std::string_view& names);

}  // namespace detail

template <class... Fields>
void VisitNamedFields(FieldVisitor& visitor, std::string_view names, const Fields&... fields) {
    (detail::VisitField(visitor, detail::NextFieldName(names), fields), ...);
}

// Declares VisitFields for the listed fields (Ref<T> or std::vector<Ref<T>> members).
#define CS_FIELDS(...)                                              \
    void VisitFields(::cs::FieldVisitor& visitor) const override {  \
        ::cs::VisitNamedFields(visitor, #__VA_ARGS__, __VA_ARGS__); \
    }

}  // namespace cs
