#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ and runs each for SECONDS (default 60) from its seed corpus in fuzz/corpus/.
# New inputs go to build-fuzz/corpus/, crashes to build-fuzz/crashes/. Prints per target the
# runs, the coverage and whether it found anything; exits 1 when one did.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]   targets: script track profile
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(script track profile)
bash scripts/setup.sh
# -fno-sanitize=function: clang 14 cannot emit its checks beside the coverage sections.
flags="-O1 -gline-tables-only -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCS_BUILD_FUZZ=ON -DCS_BUILD_TESTS=OFF -DCS_BUILD_BENCH=OFF -DCS_BUILD_FRONTEND=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/countersteer_fuzz_}" >/dev/null

# The garage's connectivity check goes to a closed loopback port: fuzzing never reaches out.
export COUNTERSTEER_LINKS=$PWD/tests/data/links.json
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target" "build-fuzz/crashes/$target"
  log="build-fuzz/$target.log"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  if ./build-fuzz/countersteer_fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="build-fuzz/crashes/$target/" "${dict[@]}" \
       "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    verdict="nothing found"
  else
    verdict="FOUND A FAULT (see $log and build-fuzz/crashes/$target/)"
    failed=1
  fi
  stats=$(grep -E '^#[0-9]+' "$log" | tail -1 | sed -E 's/^#([0-9]+)[[:space:]]+[A-Z]+[[:space:]]+cov: ([0-9]+) ft: ([0-9]+).*/\1 runs, coverage \2 edges, \3 features/')
  echo "fuzz $target: ${seconds}s, ${stats:-no runs}; $verdict"
done
exit "$failed"
