#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (tests and benchmarks too).
# Warnings are errors when CI=true. Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCS_WERROR="$werror" "$@" >/dev/null
cmake --build build -j "$(nproc)"
