#include "menu/menu_script.h"

namespace cs {

int MenuScript::CarIndex = 0;
int MenuScript::TrackIndex = 0;

}  // namespace cs
