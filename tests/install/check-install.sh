#!/usr/bin/env bash
# Installs a build tree into a temporary stage as a package would (prefix /usr) and checks what
# lands there: the menu entry and the metadata pass their validators, the manual page reads
# without warnings, each icon is the size its folder says, the program answers --version with no
# display at all, and the help file and module lie where the installed program looks for them.
#   check-install.sh BUILD_DIR SOURCE_DIR VERSION DATA_FROM_EXE MODULES_FROM_EXE
set -euo pipefail
build=$1 source=$2 version=$3 data_from_exe=$4 modules_from_exe=$5
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
id=org.quillbox.Quillbox

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$usr/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli validate"

man=$usr/share/man/man1/quillbox.1
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l "$man" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page: $warnings"

for size in 16 22 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  got=$(python3 - "$png" <<'PY'
import struct, sys
head = open(sys.argv[1], "rb").read(24)
print("%dx%d" % struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else "no PNG")
PY
  ) || got=missing
  [ "$got" = "${size}x${size}" ] || fail "$png is $got"
done
[ -s "$usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

out=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/quillbox" --version) ||
  fail "quillbox --version ended with status $?"
[ "$out" = "Quillbox $version" ] || fail "quillbox --version said '$out'"

for shipped in QUILLBOX.HLP mail06.ico mail09.ico; do
  [ -f "$usr/bin/$data_from_exe/$shipped" ] || fail "$shipped is not in bin/$data_from_exe"
done
[ -f "$usr/bin/$modules_from_exe/libquillbox_sound.so" ] ||
  fail "the sound module is not in bin/$modules_from_exe"
# Nothing the program looks for beside its executable, or it would take the install for a build.
[ ! -e "$usr/bin/QUILLBOX.HLP" ] || fail "the help file lies beside the installed executable"

changelog=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "$changelog" = "$version" ] || fail "the package's version $changelog is not $version"

exit $failed
