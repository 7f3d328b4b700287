#include "frontend/window_app.h"

namespace cs {

int RunWindowed(Engine& engine, const WindowOptions& /*options*/) {
    engine.log().Write("the window front end is not built yet; use --headless");
    return 1;
}

}  // namespace cs
