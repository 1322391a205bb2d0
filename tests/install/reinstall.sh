#!/usr/bin/env bash
# Installs the built program folder into a temporary folder, changes the loft as a season of
# use would, installs again: the programs are renewed and the loft is exactly as it was left.
#   reinstall.sh <build folder>
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
folder="$tmp/Mi Palomar"
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/share"
fail() { echo "FAIL: $*" >&2; exit 1; }
install_folder() { cmake --install "$build" --prefix "$folder" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "install"; }; }
loft() { (cd "$folder/Datos" && find . -type f -exec sha256sum {} + | sort); }
is_program() { [ -x "$1" ] && [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = '177ELF' ]; }

install_folder
for f in Tarvelin Carvolin tarvelin-xls Portada1024.bmp Tarvelin.png Ayuda_Quiromel.html Tarvelin.desktop \
         Datos/Palomar.mdb Datos/ortoocaso.mdb Censos.xlsx "Pedigri Paloma.xlsx"; do
  [ -f "$folder/$f" ] || fail "not installed: $f"
done
is_program "$folder/Tarvelin" || fail "Tarvelin is not a program"
entry="$XDG_DATA_HOME/applications/tarvelin.desktop"
grep -qxF "Exec=\"$folder/Tarvelin\"" "$entry" || fail "desktop entry does not start $folder/Tarvelin"
grep -qxF "Path=$folder" "$entry" || fail "desktop entry does not run in $folder"
cmp -s "$build/shipped/Palomar.mdb" "$folder/Datos/Palomar.mdb" || fail "the new loft is not the shipped one"

# A season of use: the loft changed, a copy kept beside it, a database removed; older programs.
printf 'registros de la temporada' >>"$folder/Datos/Palomar.mdb"
printf 'copia' >"$folder/Datos/Palomar.bak"
rm "$folder/Datos/ortoocaso.mdb"
printf 'estilo propio' >>"$folder/Censos.xlsx"
restyled=$(sha256sum <"$folder/Censos.xlsx")
before=$(loft)
for p in Tarvelin Carvolin tarvelin-xls; do printf 'old' >"$folder/$p"; done

install_folder
[ "$(loft)" = "$before" ] || fail "the second install changed Datos/"
[ "$(sha256sum <"$folder/Censos.xlsx")" = "$restyled" ] || fail "the second install replaced a restyled template"
for p in Tarvelin Carvolin tarvelin-xls; do is_program "$folder/$p" || fail "$p was not renewed"; done
echo "reinstall: programs renewed, loft unchanged"
