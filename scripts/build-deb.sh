#!/usr/bin/env bash
# Builds the Debian package from the working tree with dpkg-buildpackage, in a copy of the tree
# under the given folder (the package tools write beside the tree they build), checks it with
# lintian, which fails on any error, and leaves the .deb in the top folder.
set -euo pipefail
cd "$(dirname "$0")/.."
work=${1:-build/deb}
version=$(dpkg-parsechangelog -S Version)
tree="$work/quillbox-$version"

rm -rf "$work"
mkdir -p "$tree"
# The files git tracks, as they are now in the working tree (a new file is built once it is added).
git ls-files -z --cached |
  while IFS= read -r -d '' f; do if [ -e "$f" ]; then printf '%s\0' "$f"; fi; done |
  xargs -0 cp -a --parents -t "$tree"

# A compiler cache, where there is one, serves the package build too (debhelper gives the build
# a home of its own, so the cache is named).
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
  CCACHE_DIR=$(ccache -k cache_dir)
  export CCACHE_DIR
fi
(cd "$tree" && dpkg-buildpackage -b -us -uc -j"${JOBS:-$(nproc)}")

deb=$(ls "$work"/quillbox_"$version"_*.deb)
lintian --fail-on error --info "$work"/quillbox_"$version"_*.changes
cp "$deb" .
echo "Built $(basename "$deb")"
