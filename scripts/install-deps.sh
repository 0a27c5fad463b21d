#!/usr/bin/env bash
# Installs the Debian packages Quillbox needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev libsqlite3-dev libsndfile1-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation xvfb xauth clang-format clang-tidy libx11-dev poppler-utils
  pulseaudio pulseaudio-utils
  clang libclang-rt-14-dev
  libqscintilla2-qt6-dev
  debhelper dpkg-dev lintian desktop-file-utils appstream man-db python3
  dbus-daemon at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
