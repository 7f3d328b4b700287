/*
 * Ties the design buttons to the shared selection code: each class gives the base constructor one
 * fixed ItemType, and its public method passes the button's index to the protected Select. That
 * kind then picks both the holder on the car and the shelf in the shop. The methods need no range
 * check of their own, as Select ignores an index outside either table.
 */
#pragma once
// The seven part selectors under the game's names: each is PartSelector with its kind and
// its choose operation, bound to the design buttons (button i passes i).
#include "tuning/part_selector.h"

namespace cs {

class T_RingSelection : public PartSelector {
    CS_COMPONENT(T_RingSelection)
public:
    T_RingSelection() : PartSelector(ItemType::Ring) {}
    // T_Rings has eleven groups, so 10 is the highest index that can be fitted, and less if an
    // earlier group is empty.
    void SelectRing(int id) { Select(id); }
};

class T_MirrorSelection : public PartSelector {
    CS_COMPONENT(T_MirrorSelection)
public:
    T_MirrorSelection() : PartSelector(ItemType::Mirror) {}
    void SelectMirror(int id) { Select(id); }
};

class T_SpoilerSelection : public PartSelector {
    CS_COMPONENT(T_SpoilerSelection)
public:
    T_SpoilerSelection() : PartSelector(ItemType::Spoiler) {}
    void SelectSpoiler(int id) { Select(id); }
};

class T_bumper_F_Selection : public PartSelector {
    CS_COMPONENT(T_bumper_F_Selection)
public:
    T_bumper_F_Selection() : PartSelector(ItemType::BumperF) {}
    void SelectBumper_f(int id) { Select(id); }
};

class T_bumper_R_Selection : public PartSelector {
    CS_COMPONENT(T_bumper_R_Selection)
public:
    T_bumper_R_Selection() : PartSelector(ItemType::BumperR) {}
    void SelectBumper_r(int id) { Select(id); }
};

class T_sidepanels_Selection : public PartSelector {
    CS_COMPONENT(T_sidepanels_Selection)
public:
    T_sidepanels_Selection() : PartSelector(ItemType::Sidepanels) {}
    void SelectSidePanels(int id) { Select(id); }
};

class T_body_Selection : public PartSelector {
    CS_COMPONENT(T_body_Selection)
public:
    T_body_Selection() : PartSelector(ItemType::Body) {}
    void SelectBody(int id) { Select(id); }
};

}  // namespace cs
