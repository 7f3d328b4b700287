#!/usr/bin/env bash
# The browser build. Debian's emscripten has a frozen cache and no ports, so SDL2, Bullet,
# FreeType and SQLite are built here from Debian's source packages, once per machine, into a
# cache outside the clone (/var/cache/countersteer/web for root, ~/.cache/countersteer/web
# otherwise, COUNTERSTEER_CACHE/web when set), keyed by the four source versions, the
# emscripten version and the recipes below: a fresh clone on a machine that built them once
# skips them, and a machine that has none builds everything. The game then builds through the
# project's own CMakeLists.txt (in build-web-tree/, through ccache) to build-web/: index.html,
# countersteer.js, countersteer.wasm and countersteer.data (data/ and the fonts).
#
#   bash scripts/web.sh                     install what is missing, build the libraries and the page
#   bash scripts/web.sh serve [--host ADDR] [--port N]
#                                           serve build-web/ (127.0.0.1:8080 unless told); a phone
#                                           on the same network needs --host 0.0.0.0 and this
#                                           machine's address: http://<address>:<port>/
#   bash scripts/web.sh test                the browser test (tests/web/) against build-web/
#   bash scripts/web.sh install             only install the packages the web build needs
#   bash scripts/web.sh sdl2-checks         rewrite cmake/sdl2_web_checks.cmake (see build_sdl2)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ -n "${COUNTERSTEER_CACHE:-}" ]; then cache_root=$COUNTERSTEER_CACHE
elif [ "$(id -u)" -eq 0 ]; then cache_root=/var/cache/countersteer
else cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/countersteer; fi
cache=$cache_root/web
jobs=$(nproc)
export NODE_PATH=/usr/share/nodejs  # emcc's own JavaScript tools need acorn from here

# Each step says when it starts and how long it took (two run at once: SDL2's configure, which
# checks one thing at a time, beside the other three libraries).
step() {
  step_name=$1
  step_start=$(date +%s)
  echo "web: $step_name"
}
step_done() { echo "web:   $step_name: $(($(date +%s) - step_start)) s"; }

sudo_cmd() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

install_missing() {
  local packages=(emscripten dpkg-dev chromium tcl cmake make gcc python3
    nlohmann-json3-dev libstb-dev fonts-dejavu-core gzip)
  local missing=()
  # node and npm may come from another packaging of Node.js than Debian's: look for the commands.
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  local src_list=/etc/apt/sources.list.d/countersteer-deb-src.sources
  local need_update=0
  if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "web: adding a deb-src line for Debian's mirror in $src_list"
    sudo_cmd tee "$src_list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    need_update=1
  fi
  if [ ${#missing[@]} -gt 0 ] || [ "$need_update" = 1 ]; then
    step "installing ${missing[*]:-nothing new} (and the source lists)"
    export DEBIAN_FRONTEND=noninteractive
    sudo_cmd apt-get update -qq
    [ ${#missing[@]} -eq 0 ] || sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
    step_done
  fi
}

libraries=(libsdl2 bullet freetype sqlite3)

# The source version apt-get source would fetch, read from the local lists (no network):
# the name of its .dsc, libsdl2_2.26.5+dfsg-1.dsc.
dsc_name() {
  apt-get source --print-uris -qq "$1" 2>/dev/null | awk '{print $2}' | grep '\.dsc$' | head -1
}

# apt-get source unpacks each package with Debian's patches applied, into a folder of its own
# version; a version fetched once is never fetched again.
fetch_sources() {
  local pkg dsc
  for pkg in "${libraries[@]}"; do
    dsc=$(dsc_name "$pkg")
    [ -n "$dsc" ] || { echo "web: apt knows no source package $pkg (is there a deb-src line?)"; exit 1; }
    if [ -z "$(src_dir "$pkg")" ]; then
      step "fetching the Debian source of $pkg ($dsc)"
      rm -rf "$cache/src/$dsc.tmp" && mkdir -p "$cache/src/$dsc.tmp"
      (cd "$cache/src/$dsc.tmp" && apt-get source -qq "$pkg" 2>&1 | grep -vE '^W: Download is performed unsandboxed|^dpkg-source: info' || true)
      compgen -G "$cache/src/$dsc.tmp/$pkg-[0-9]*/" >/dev/null ||
        { echo "web: apt-get source $pkg gave no source folder"; exit 1; }
      mv "$cache/src/$dsc.tmp" "$cache/src/$dsc"
      step_done
    fi
  done
}

src_dir() { compgen -G "$cache/src/$(dsc_name "$1")/$1-[0-9]*/" | head -1 || true; }

# The libraries' folder: one per set of source versions, emscripten version and recipes.
libraries_key() {
  {
    local pkg
    for pkg in "${libraries[@]}"; do dsc_name "$pkg"; done
    emcc --version 2>/dev/null | head -1
    declare -f cmake_lib build_sdl2 build_bullet build_freetype build_sqlite
    cat "$root/cmake/sdl2_web_checks.cmake"
  } | sha256sum | cut -c1-16
}

cmake_lib() {  # name source-dir cmake-options...
  local name=$1 src=$2 step_name step_start
  shift 2
  step "building $name"
  local log=$scratch/$name.log
  if ! { emcmake cmake -S "$src" -B "$scratch/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$scratch/$name" -j "$jobs" && cmake --install "$scratch/$name"; } >"$log" 2>&1; then
    tail -20 "$log"
    echo "web: $name did not build; the whole log is $log"
    return 1
  fi
  touch "$prefix/.$name"
  step_done
}

# SDL2's configure asks emcc one question at a time (several hundred, minutes on any number of
# cores): cmake/sdl2_web_checks.cmake holds the answers for the emscripten and SDL2 versions
# it names, and is preloaded when both match. Otherwise every question is asked.
build_sdl2() {
  [ -f "$prefix/.sdl2" ] && return
  local src seed=()
  src=$(src_dir libsdl2)
  if sdl2_checks_match "$src"; then seed=(-C "$root/cmake/sdl2_web_checks.cmake"); fi
  cmake_lib sdl2 "$src" "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}

# Writes cmake/sdl2_web_checks.cmake from a full configure of this machine's SDL2 source with
# this emcc (bash scripts/web.sh sdl2-checks, after an emscripten or SDL2 update).
write_sdl2_checks() {
  install_missing
  mkdir -p "$cache"
  exec 9>"$cache/.lock"
  flock 9
  fetch_sources
  local src tree file=$root/cmake/sdl2_web_checks.cmake
  src=$(src_dir libsdl2)
  tree=$(mktemp -d)
  step "configuring SDL2 with every check"
  emcmake cmake -S "$src" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON >"$tree/configure.log" 2>&1 || { tail -20 "$tree/configure.log"; exit 1; }
  step_done
  {
    echo "# What SDL2's configure finds under emscripten, preloaded (cmake -C) by scripts/web.sh when"
    echo "# both versions below match; written by bash scripts/web.sh sdl2-checks."
    echo "# emcc: $(emcc --version | head -1)"
    echo "# sdl2: $(basename "$src")"
    grep -E '^(HAVE_[A-Za-z0-9_]*|STDC_HEADERS|LIBC_IS_[A-Z]*):INTERNAL=' "$tree/CMakeCache.txt" | sort |
      sed -E 's/^([^:]*):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$file"
  rm -rf "$tree"
  echo "web: wrote $file ($(grep -c '^set(' "$file") answers)"
}

sdl2_checks_match() {
  local file=$root/cmake/sdl2_web_checks.cmake
  grep -qxF "# emcc: $(emcc --version | head -1)" "$file" && grep -qxF "# sdl2: $(basename "$1")" "$file"
}

build_bullet() {
  [ -f "$prefix/.bullet" ] && return
  cmake_lib bullet "$(src_dir bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF
}

build_freetype() {
  [ -f "$prefix/.freetype" ] && return
  cmake_lib freetype "$(src_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SQLite's source tree has no CMakeLists: its amalgamation is generated on the host (it needs
# tclsh and a host compiler), then compiled once with emcc.
build_sqlite() {
  [ -f "$prefix/.sqlite" ] && return
  local src step_name step_start
  src=$(src_dir sqlite3)
  step "building sqlite (the amalgamation on the host, then emcc)"
  local host=$scratch/sqlite-host
  mkdir -p "$host"
  (cd "$host" && "$src/configure" --disable-tcl >"$scratch/sqlite.log" 2>&1 &&
    make -j "$jobs" sqlite3.c >>"$scratch/sqlite.log" 2>&1)
  # One thread, no extensions; the profile store's WAL journal works on the heap-backed shared
  # memory of the exclusive locking mode the store sets.
  emcc -O2 -c "$host/sqlite3.c" -o "$host/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 >>"$scratch/sqlite.log" 2>&1
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$host/sqlite3.o"
  cp "$host/sqlite3.h" "$host/sqlite3ext.h" "$prefix/include/"
  touch "$prefix/.sqlite"
  step_done
}

# The four libraries, once per key. Built into a scratch folder and moved into place whole, so
# a build cut short leaves nothing that looks finished; a lock keeps two clones' builds on the
# same machine from building the same key at once.
build_libraries() {
  mkdir -p "$cache/libs"
  exec 9>"$cache/.lock"
  flock 9
  fetch_sources
  local key
  key=$(libraries_key)
  prefix=$cache/libs/$key
  if [ -f "$prefix/.complete" ]; then
    echo "web: SDL2, Bullet, FreeType and SQLite from the machine's cache ($prefix)"
  else
    local final=$prefix
    prefix=$final.tmp
    scratch=$cache/libs/$key.build
    rm -rf "$prefix" "$scratch" && mkdir -p "$prefix" "$scratch"
    # SDL2's configure runs on one core: the other libraries build beside it.
    build_sdl2 &
    local sdl=$!
    build_bullet
    build_freetype
    build_sqlite
    wait "$sdl" || { echo "web: SDL2 did not build: see $scratch/sdl2.log"; exit 1; }
    copy_headers
    touch "$prefix/.complete"
    mv "$prefix" "$final"
    rm -rf "$scratch"
    prefix=$final
  fi
  flock -u 9
}

# The header-only libraries come from the desktop's Debian packages; only their own folders are
# copied, so no desktop system header reaches emcc.
copy_headers() {
  mkdir -p "$prefix/include"
  [ -d "$prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/"
  [ -d "$prefix/include/stb" ] || cp -r /usr/include/stb "$prefix/include/"
}

build_game() {
  local werror=OFF
  if [ "${CI:-}" = "true" ]; then werror=ON; fi  # as scripts/build.sh: warnings are errors in CI
  step "building the game to build-web/"
  local tree=build-web-tree log=build-web-tree/build.log
  mkdir -p "$tree"
  # A few sources to a unit: emcc's start-up is a good part of each compile.
  emcmake cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DCS_WEB_PREFIX="$prefix" \
    -DCS_BUILD_TESTS=OFF -DCS_BUILD_BENCH=OFF -DCS_WERROR="$werror" -DCS_UNITY=ON >"$log" 2>&1 ||
    { tail -40 "$log"; exit 1; }
  if ! cmake --build "$tree" -j "$jobs" --target countersteer >>"$log" 2>&1; then
    grep -E -A3 'error|warning' "$log" | head -60
    echo "web: the game did not build; the whole log is $log"
    exit 1
  fi
  grep -E 'warning:' "$log" | sort -u | head -20 || true
  mkdir -p build-web
  local f
  for f in index.html query_options.js page_loader.js profile_lock.js countersteer.js countersteer.wasm countersteer.data; do
    cp "$tree/$f" build-web/
  done
  step_done
  local wasm js data
  wasm=$(stat -c %s build-web/countersteer.wasm)
  js=$(stat -c %s build-web/countersteer.js)
  data=$(stat -c %s build-web/countersteer.data)
  echo "web: build-web/: wasm $((wasm / 1024)) KB ($(($(gzip -9c build-web/countersteer.wasm | wc -c) / 1024)) KB gzipped)," \
    "js $((js / 1024)) KB ($(($(gzip -9c build-web/countersteer.js | wc -c) / 1024)) KB gzipped)," \
    "data $((data / 1024)) KB ($(($(gzip -9c build-web/countersteer.data | wc -c) / 1024)) KB gzipped)"
}

serve() {
  local host=127.0.0.1 port=8080
  while [ $# -gt 0 ]; do
    case $1 in
      --host) host=$2; shift 2 ;;
      --port) port=$2; shift 2 ;;
      *) echo "web.sh serve: unknown option $1 (--host ADDR, --port N)"; exit 2 ;;
    esac
  done
  [ -f build-web/index.html ] || { echo "web.sh serve: no build-web/index.html: run bash scripts/web.sh first"; exit 1; }
  echo "web: serving build-web/ at http://$host:$port/"
  if [ "$host" = 0.0.0.0 ]; then
    echo "web: from a phone on the same network: http://$(hostname -I | awk '{print $1}'):$port/"
  else
    echo "web: for a phone on the same network: bash scripts/web.sh serve --host 0.0.0.0"
  fi
  exec python3 -m http.server "$port" --bind "$host" --directory build-web
}

case "${1:-build}" in
  build)
    total_start=$(date +%s)
    install_missing
    build_libraries
    build_game
    echo "web: all in $(($(date +%s) - total_start)) s"
    ;;
  install) install_missing ;;
  sdl2-checks) write_sdl2_checks ;;
  serve) shift; serve "$@" ;;
  test) shift; bash tests/web/run.sh "$@" ;;
  *) echo "usage: bash scripts/web.sh [build | install | sdl2-checks | serve [--host ADDR] [--port N] | test]"; exit 2 ;;
esac
