#!/usr/bin/env bash
# The soak: menu, purchase, track, autopilot run and exit over every track, lap after lap,
# sampling RSS (tools/soak.cpp prints the figures).
#   bash scripts/soak.sh [MINUTES]   the soak, 60 minutes unless told otherwise
#   bash scripts/soak.sh --leaks     16 laps (each track twice) built with AddressSanitizer,
#                                    LeakSanitizer reporting any leak at exit
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--leaks" ]; then
  bash scripts/setup.sh
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCS_SANITIZE=ON -DCS_WERROR=ON -DCS_BUILD_BENCH=OFF >/dev/null
  cmake --build build-asan -j "$(nproc)" --target countersteer_soak
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  exec ./build-asan/countersteer_soak --laps 16 --warmup 8
fi
bash scripts/build.sh >/dev/null
exec ./build/countersteer_soak --minutes "${1:-60}" --every 80
