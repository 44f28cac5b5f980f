#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the simulator need.
# Idempotent: on a machine that already has them it only checks and stays quiet.
set -euo pipefail

# qt6-websockets-dev: the CMake package of Qt HTTP Server looks for it.
PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev qt6-httpserver-dev qt6-websockets-dev
  libicu-dev libssl-dev libgtest-dev
  xvfb xauth fonts-wqy-microhei imagemagick xdotool
  libxml2-utils python3
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
