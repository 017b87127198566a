#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail
packages=(
  build-essential cmake ninja-build dpkg-dev
  qt6-base-dev libgl1-mesa-dev libqt6sql6-sqlite libsqlite3-dev qt6-svg-dev
  qt6-translations-l10n fonts-noto-cjk
  libgtest-dev python3 libpugixml-dev
  appstream desktop-file-utils groff-base man-db
  xvfb x11-utils weston qt6-wayland imagemagick hyperfine poppler-utils
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep 'install ok installed' >/dev/null || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
