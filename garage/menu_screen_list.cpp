// The garage's screens built in files of their own, in the order they are built (later ones
// are drawn over earlier ones). A new screen is its own file and one line here.
#include "garage/menu_build.h"

namespace cs {

MenuScreen AchievementsScreen();  // menu_progression.cpp
MenuScreen StoryMapScreen();      // menu_progression_map.cpp

std::vector<MenuScreen> ListedMenuScreens() { return {AchievementsScreen(), StoryMapScreen()}; }

}  // namespace cs
