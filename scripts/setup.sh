#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks need.
# Runs apt-get only when something is missing, and says what it installs.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libbullet-dev libsqlite3-dev libfreetype-dev
  nlohmann-json3-dev libcurl4-openssl-dev libstb-dev
  ca-certificates openssl  # the HTTPS check's trust store; the tests' loopback HTTPS server
  libgtest-dev libbenchmark-dev fonts-dejavu-core
  fonts-font-awesome  # the UI's icons (SIL OFL)
  xvfb xauth libgl1-mesa-dri xdotool  # the window checks: a screen, and a pointer to press with
  clang-format
  clang libclang-rt-dev
  ccache
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
