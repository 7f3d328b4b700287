#!/usr/bin/env bash
# Builds the tests at -O1 with AddressSanitizer and UndefinedBehaviorSanitizer (float-to-integer
# overflow included, which GCC leaves out of "undefined") into build-asan/ and runs them.
# Any finding stops the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# In CI the sources are compiled a few to a unit, as in scripts/build.sh; the fuzz build keeps
# one file to a unit, so every library file is still compiled on its own once.
unity=OFF
if [ "${CI:-}" = "true" ]; then unity=ON; fi
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCS_SANITIZE=ON -DCS_WERROR=ON -DCS_BUILD_BENCH=OFF \
  -DCS_UNITY="$unity" >/dev/null
# Only what the tests run: the test binary, the game it starts, the kill trial and the soak.
cmake --build build-asan -j "$(nproc)" --target countersteer_tests countersteer countersteer_kill_trial countersteer_soak
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
