#!/usr/bin/env bash
# Takes a screenshot of the test ground under Xvfb with Mesa's software renderer and checks
# it by its colours: not blank, the car in the middle, the speed text in its corner.
# Usage: scripts/screenshot_check.sh BUILD/countersteer [BUILD/countersteer_tests]
set -euo pipefail
binary=${1:?usage: $0 path/to/countersteer [path/to/countersteer_tests]}
tests=${2:-$(dirname "$binary")/countersteer_tests}
out=$(mktemp -d)/screenshot.png
# As in the tests, nothing reaches outside the machine.
COUNTERSTEER_LINKS=$(cd "$(dirname "$0")/.." && pwd)/tests/data/links.json
export COUNTERSTEER_LINKS
xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 \
    "$binary" --scene TestGround --screenshot "$out" --frames 30
echo "screenshot: $out"
CS_SCREENSHOT="$out" "$tests" --gtest_filter='ScreenshotCheck.*'
