#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (tests and benchmarks too).
# Warnings are errors when CI=true, and the sources are compiled a few to a unit (CS_UNITY:
# half the time from nothing). Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
ci=OFF
if [ "${CI:-}" = "true" ]; then ci=ON; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCS_WERROR="$ci" -DCS_UNITY="$ci" "$@" >/dev/null
cmake --build build -j "$(nproc)"
