#!/usr/bin/env bash
# The layer check, run by CI:
# 1. no game folder includes a header that belongs behind core/, store/, net/, engine/,
#    vehicle/ or frontend/ (SDL, OpenGL, Bullet, SQLite, FreeType, libcurl):
#    the game must build and run headless, and a phone front end must be a new frontend/;
# 2. only track/, garage/, localization/ and app/ read JSON (track files, links, career
#    levels, the texts).
# Which folder may include which is the compiler's to hold: each layer library sees only the
# folders of the layers it links (CMakeLists.txt, cs_hold_layers; the LayerProbe test).
set -euo pipefail
cd "$(dirname "$0")/.."

game_folders=(common vehicle profile localization settings race objectives menu progression ads tuning cars track garage handling)
forbidden='#[[:space:]]*include[[:space:]]*[<"](SDL[^>"]*|SDL2/[^>"]*|epoxy/[^>"]*|GL/[^>"]*|GLES[0-9]*/[^>"]*|bullet/[^>"]*|Bullet[A-Za-z]*/[^>"]*|bt[A-Z][^>"]*|LinearMath/[^>"]*|sqlite3[^>"]*|ft2build\.h|freetype/[^>"]*|curl/[^>"]*)[>"]'

failed=0
existing=()
for folder in "${game_folders[@]}"; do [ -d "$folder" ] && existing+=("$folder"); done
if hits=$(grep -rnE --include='*.h' --include='*.cpp' "$forbidden" "${existing[@]}"); then
    echo "check_layers: game folders must not include these headers (use the engine's interfaces instead):"
    echo "$hits"
    failed=1
fi
if hits=$(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*<nlohmann/' \
          "${existing[@]}" core store net engine | grep -Ev '^(track|garage|localization)/'); then
    echo "check_layers: only track/, garage/, localization/ and app/ read JSON:"
    echo "$hits"
    failed=1
fi

if [ "$failed" != 0 ]; then exit 1; fi
echo "check_layers: no game folder includes SDL, OpenGL, Bullet, SQLite, FreeType or libcurl"
