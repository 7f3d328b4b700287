#!/usr/bin/env bash
# Draws the web page's icons (web/icons/, committed: the web build needs no desktop build) from
# the game's own render: the first car's portrait, square, under Xvfb with Mesa's software
# renderer. Run after a change to the car or its portrait:
#   bash scripts/web_icons.sh [BUILD/countersteer]
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/countersteer}
[ -x "$binary" ] || { echo "web_icons: no $binary: build the desktop game first (bash scripts/build.sh)"; exit 1; }
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
# 48 the favicon, 180 the home-screen icon iOS asks for, 192 and 512 the manifest's.
for size in 48 180 192 512; do
  xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 COUNTERSTEER_PROFILE="$profile/profile.db" \
    "$binary" --write-icon "web/icons/icon-$size.png" --icon-size "$size" --size 640x360
done
ls -l web/icons/
