#include "core/routine.h"

#include <cstdio>
#include <exception>

namespace cs {

// The game has no exceptions; one escaping a routine is a bug to stop on, loudly.
void Routine::promise_type::unhandled_exception() {
    std::fputs("fatal: an exception escaped a routine\n", stderr);
    std::terminate();
}

}  // namespace cs
