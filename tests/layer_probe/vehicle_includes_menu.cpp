// Compiled as the vehicle layer is, by the LayerProbe test: vehicle/ may not include menu/, and
// the compiler must say "file not found" rather than build it.
#include "menu/menu_script.h"
