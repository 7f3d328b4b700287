#!/usr/bin/env bash
# The layer check, run by CI:
# 1. no game folder includes a header that belongs behind platform/, vehicle/ or frontend/
#    (SDL, OpenGL, Bullet, SQLite, FreeType, libcurl, the JSON library outside content/):
#    the game must build and run headless, and a phone front end must be a new frontend/;
# 2. each folder includes only itself and the layers below it, the same table
#    CMakeLists.txt links, so arrows point down only.
set -euo pipefail
cd "$(dirname "$0")/.."

game_folders=(common vehicle profile localization race objectives menu progression ads tuning content handling)
forbidden='#[[:space:]]*include[[:space:]]*[<"](SDL[^>"]*|SDL2/[^>"]*|epoxy/[^>"]*|GL/[^>"]*|GLES[0-9]*/[^>"]*|bullet/[^>"]*|Bullet[A-Za-z]*/[^>"]*|bt[A-Z][^>"]*|LinearMath/[^>"]*|sqlite3[^>"]*|ft2build\.h|freetype/[^>"]*|curl/[^>"]*)[>"]'

# folder: the folders it may include besides itself
declare -A allowed=(
    [platform]=""
    [common]="platform"
    [vehicle]="common platform"
    [profile]="common platform"
    [localization]="common platform"
    [race]="localization profile vehicle common platform"
    [objectives]="race localization vehicle common platform"
    [menu]="race localization profile vehicle common platform"
    [progression]="menu race localization profile vehicle common platform"
    [ads]="common platform"
    [tuning]="menu race localization profile vehicle common platform"
    [content]="tuning progression menu objectives race localization profile ads vehicle common platform"
    [handling]="content tuning progression menu objectives race localization profile ads vehicle common platform"
    [tools]="app handling content tuning progression menu objectives race localization profile ads vehicle common platform"
    [fuzz]="app handling content tuning progression menu objectives race localization profile ads vehicle common platform"
    [frontend]="vehicle platform"
    [app]="content frontend tuning progression menu objectives race localization profile ads vehicle common platform"
)

failed=0
existing=()
for folder in "${game_folders[@]}"; do [ -d "$folder" ] && existing+=("$folder"); done
if hits=$(grep -rnE --include='*.h' --include='*.cpp' "$forbidden" "${existing[@]}"); then
    echo "check_layers: game folders must not include these headers (use the platform/ interface instead):"
    echo "$hits"
    failed=1
fi
if hits=$(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*<nlohmann/' \
          "${existing[@]}" platform vehicle | grep -v '^content/'); then
    echo "check_layers: only content/ and app/ read JSON:"
    echo "$hits"
    failed=1
fi

for folder in "${!allowed[@]}"; do
    [ -d "$folder" ] || continue
    while IFS= read -r hit; do
        included=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/.*/\1/' <<<"$hit")
        [ "$included" = "$folder" ] && continue
        [ -d "$included" ] || continue
        if [[ " ${allowed[$folder]} " != *" $included "* ]]; then
            echo "check_layers: $folder/ may not include $included/ (it sits above): $hit"
            failed=1
        fi
    done < <(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$folder" || true)
done

if [ "$failed" != 0 ]; then exit 1; fi
echo "check_layers: no game folder includes SDL, OpenGL, Bullet, SQLite, FreeType or libcurl; every include points down"
