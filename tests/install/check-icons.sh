#!/usr/bin/env bash
# The icons in the source tree are the ones tools/draw_icons.py draws: a change to a picture is
# made in the script, and the files are drawn again from it.
#   check-icons.sh SOURCE_DIR
set -euo pipefail
source=$1
drawn=$(mktemp -d)
trap 'rm -rf "$drawn"' EXIT
python3 "$source/tools/draw_icons.py" "$drawn"
failed=0
for ico in "$drawn"/*.ico; do
  cmp -s "$ico" "$source/resources/$(basename "$ico")" ||
    { echo "resources/$(basename "$ico") is not what the script draws" >&2; failed=1; }
done
cmp -s "$drawn/StartPictures.cpp" "$source/app/StartPictures.cpp" ||
  { echo "app/StartPictures.cpp is not what the script draws" >&2; failed=1; }
(cd "$drawn/icons" && find . -type f) | while read -r icon; do
  cmp -s "$drawn/icons/$icon" "$source/desktop/icons/$icon" ||
    { echo "desktop/icons/${icon#./} is not what the script draws" >&2; exit 1; }
done || failed=1
shipped=$(cd "$source/desktop/icons" && find . -type f | sort)
[ "$shipped" = "$(cd "$drawn/icons" && find . -type f | sort)" ] ||
  { echo "desktop/icons/ holds other files than the script draws" >&2; failed=1; }
exit $failed
