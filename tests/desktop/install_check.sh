#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks it as a desktop sees it:
# the application entry is valid, layouts and macros are recognised by name
# and layouts also by their content, they open with the program, and the icon
# exists in every size.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
share=$prefix/share
fail=0
check() { # what expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected '$2', got '$3'"
    fail=1
  fi
}

desktop-file-validate "$share/applications/corvenna.desktop"

# A desktop reads the prefix's data before the system's; gio is the reader
# xdg-mime uses under GNOME.
export XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$prefix/home" XDG_CURRENT_DESKTOP=GNOME
work=$prefix/files
mkdir -p "$work"
printf '\x05\x33\xaa\xff rest of a layout' > "$work/board.lay"
printf '\x05\x33\xaa\xff rest of a macro' > "$work/part.lmk"
printf '\x03\x33\xaa\xff an old layout without its extension' > "$work/board"
check "layout by name" application/x-corvenna-layout "$(xdg-mime query filetype "$work/board.lay")"
check "macro by name" application/x-corvenna-macro "$(xdg-mime query filetype "$work/part.lmk")"
check "layout by content" application/x-corvenna-layout "$(xdg-mime query filetype "$work/board")"
check "layouts open with" corvenna.desktop "$(xdg-mime query default application/x-corvenna-layout)"
check "macros open with" corvenna.desktop "$(xdg-mime query default application/x-corvenna-macro)"

for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/corvenna.png
  check "icon $size" "PNG image data, $size x $size" "$(file -b "$png" | cut -d, -f1,2)"
done
for f in apps/corvenna.svg mimetypes/application-x-corvenna-layout.svg mimetypes/application-x-corvenna-macro.svg; do
  [ -s "$share/icons/hicolor/scalable/$f" ] || { echo "FAIL: missing scalable/$f"; fail=1; }
done
[ -x "$prefix/bin/corvenna" ] || { echo "FAIL: no program"; fail=1; }
exit $fail
