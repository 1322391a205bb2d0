#!/usr/bin/env bash
# An update on a Datos/ folder that is full, then read-only: it stops, keeps the loft as it was,
# and names the cause in the words every save uses; a QMTemp/ with room for the loft's copy but
# not the program's names the full disk in the program's copy message. The folder is a small disk of its own (a
# tmpfs), then the same folder mounted read-only, in a mount namespace of this script's own;
# where no namespace can be made the test is skipped (exit 77).
#   nospace.sh <build folder>
set -euo pipefail
build=$1
if [ -z "${NOSPACE_NAMESPACE:-}" ]; then
  for ns in "unshare --mount" "unshare --map-root-user --mount"; do
    if $ns true 2>/dev/null; then
      NOSPACE_NAMESPACE=1 exec $ns bash "$0" "$@"
    fi
  done
  echo "skipped: no mount namespace can be made here"
  exit 77
fi

source "$(dirname "$0")/common.sh"
export QT_QPA_PLATFORM=offscreen
folder="$tmp/palomar"
at_exit() { umount "$folder/Datos" "$folder/QMTemp" 2>/dev/null || true; }
loft="$folder/Datos/Palomar.mdb"

"$driver" old "$tmp/old.mdb" 3000 150 30000
mkdir -p "$folder/Datos"
printf 'programa' >"$folder/Tarvelin"
stopped="box: La Actualizacion no se ha podido completar. Los Datos no se han modificado; la copia de la Base de Datos se guarda en $folder/QMTemp/Palomar.mdb / "

# Room for the loft and half as much again: the new one is built in memory, and its writing
# fails at the commit.
mount -t tmpfs -o size=$(( $(stat -c %s "$tmp/old.mdb") * 3 / 2 )) tmpfs "$folder/Datos"
cp "$tmp/old.mdb" "$loft"
"$driver" update "$folder" >"$tmp/out"
expect "${stopped}No queda espacio en el disco para la Base de Datos Palomar. Libere espacio y vuelva a intentarlo." "$tmp/out"
expect "label: Actualizacion de la Version 3.1.0" "$tmp/out"
cmp -s "$loft" "$tmp/old.mdb" || fail "the full disk's loft changed"
[ -z "$(find "$folder/Datos" -name '.~*')" ] || fail "left on the full disk: $(find "$folder/Datos" -name '.~*')"
umount "$folder/Datos"
rm -rf "$folder/QMTemp"

# The same folder, read-only.
cp "$tmp/old.mdb" "$loft"
mount --bind "$folder/Datos" "$folder/Datos"
mount -o remount,bind,ro "$folder/Datos"
"$driver" update "$folder" >"$tmp/out"
expect "${stopped}La Base de Datos Palomar no se puede modificar: la carpeta Datos es de solo lectura. Dé permiso de escritura a la carpeta Datos y vuelva a intentarlo." "$tmp/out"
cmp -s "$loft" "$tmp/old.mdb" || fail "the read-only loft changed"
umount "$folder/Datos"
rm -rf "$folder/QMTemp"

# QMTemp/ with room for the loft's copy and not for the program's, as big as the loft.
cp "$tmp/old.mdb" "$loft"
head -c "$(stat -c %s "$tmp/old.mdb")" /dev/zero >"$folder/Tarvelin"
mkdir -p "$folder/QMTemp"
mount -t tmpfs -o size=$(( $(stat -c %s "$tmp/old.mdb") * 3 / 2 )) tmpfs "$folder/QMTemp"
"$driver" update "$folder" >"$tmp/out" || true
expect "box: Copia de Tarvelin incorrecta: no queda espacio en el disco de la carpeta QMTemp." "$tmp/out"
echo "nospace: a full and a read-only Datos/ stop the update and say why, a full QMTemp/ names its disk"
