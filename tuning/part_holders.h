#pragma once
// The seven part holders under the game's names, each a row of the family: its ItemType,
// its design list's name and its set operation. T_Rings keeps its rim designs as groups
// (one rim object per wheel) and, as the game does, takes rim groups 0 to 5 off before it
// puts one on.
#include <array>

#include "tuning/part_holder.h"

namespace cs {

class T_Rings : public PartHolder {
    CS_COMPONENT(T_Rings)
public:
    static constexpr int kGroups = 11;  // Ring_0 .. Ring_10
    // The groups hidden before a rim design goes on.
    static constexpr int kHiddenGroups = 6;
    std::array<std::vector<Ref<GameObject>>, kGroups> Ring;

    T_Rings() : PartHolder(ItemType::Ring) {}

    // Shows or hides every object of group `id` (0..10); any other id does nothing.
    void SetRing(int id, bool state);
    // The groups that hold objects, counted from 0 up to the first empty one.
    int designCount() const override;
    void Fit(int id) override;
    // Each group is the field Ring_<n>, and every object in it carries that name.
    void VisitFields(FieldVisitor& visitor) const override;
};

class T_Mirror : public DesignHolder {
    CS_COMPONENT(T_Mirror)
public:
    T_Mirror() : DesignHolder(ItemType::Mirror, "Mirrors") {}
    void SetMirror(int id, bool state) { SetDesign(id, state); }
};

class T_Spoiler : public DesignHolder {
    CS_COMPONENT(T_Spoiler)
public:
    T_Spoiler() : DesignHolder(ItemType::Spoiler, "Spoilers") {}
    void SetSpoiler(int id, bool state) { SetDesign(id, state); }
};

class T_bumper_front : public DesignHolder {
    CS_COMPONENT(T_bumper_front)
public:
    T_bumper_front() : DesignHolder(ItemType::BumperF, "bumpers_f") {}
    void SetBumperF(int id, bool state) { SetDesign(id, state); }
};

class T_bumper_rear : public DesignHolder {
    CS_COMPONENT(T_bumper_rear)
public:
    T_bumper_rear() : DesignHolder(ItemType::BumperR, "bumpers_r") {}
    void SetBumperR(int id, bool state) { SetDesign(id, state); }
};

class T_sidepanels : public DesignHolder {
    CS_COMPONENT(T_sidepanels)
public:
    T_sidepanels() : DesignHolder(ItemType::Sidepanels, "sidepanels") {}
    void SetSidePanels(int id, bool state) { SetDesign(id, state); }
};

class T_body : public DesignHolder {
    CS_COMPONENT(T_body)
public:
    T_body() : DesignHolder(ItemType::Body, "body") {}
    void SetBody(int id, bool state) { SetDesign(id, state); }
};

}  // namespace cs
