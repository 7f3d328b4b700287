/*
 * Finds the menu for a screen's controller by a fresh lookup on the controller's own object.
 */
#include "menu/menu_part.h"

#include "engine/game_object.h"
#include "menu/menu_script.h"

namespace cs {

MenuScript* MenuPart::menu() const { return gameObject().Get<MenuScript>(); }

}  // namespace cs
