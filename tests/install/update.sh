#!/usr/bin/env bash
# A program folder of the earlier version (a loft of the earlier layout, an older program), the
# new version installed over it with the install step, then the update as the user meets it:
# the start-up offers it and starts the installed installer, the installer's window runs it,
# and the next start opens the migrated loft and removes the installer.
#   update.sh <build folder>
set -euo pipefail
build=$1
source "$(dirname "$0")/common.sh"
export QT_QPA_PLATFORM=offscreen
folder="$tmp/Mi Palomar"
count() { grep "^sum: $1 " "$2" | cut -d' ' -f3; }

mkdir -p "$folder/Datos"
"$driver" old "$folder/Datos/Palomar.mdb" 300 20 2000
printf 'programa anterior' >"$folder/Tarvelin"
before=$("$driver" checksum "$folder/Datos/Palomar.mdb")

cmake --install "$build" --prefix "$folder" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "install"; }
[ "$("$driver" checksum "$folder/Datos/Palomar.mdb")" = "$before" ] || fail "the install touched the loft"
for p in Tarvelin Carvolin; do
  [ "$(head -c 4 "$folder/$p" | od -An -c | tr -d ' ')" = '177ELF' ] || fail "$p was not installed"
done
# The installed installer starts in the folder and changes nothing until the user asks.
rc=0
timeout 5 "$folder/Carvolin" >/dev/null || rc=$?
[ $rc -eq 124 ] || fail "the installed installer did not stay open (exit $rc)"
[ "$("$driver" checksum "$folder/Datos/Palomar.mdb")" = "$before" ] || fail "the installer touched the loft"

# The start-up finds the earlier layout, offers the update and starts the installed installer.
"$driver" start "$folder" si >"$tmp/start"
expect "box: Hay una Version nueva Deseas Actualizarla " "$tmp/start"
expect "started: $folder/Carvolin" "$tmp/start"
expect "ended" "$tmp/start"

# The installer's window: "Actualizar", "Sí", and the loft is migrated.
"$driver" update "$folder" >"$tmp/update"
expect "box: Deseas iniciar la actualización de los Datos" "$tmp/update"
grep -q "^box: La Actualizacion se ha realizado" "$tmp/update" || fail "no closing message: $(cat "$tmp/update")"
expect "label: La Version 3.1.0 esta actualizada" "$tmp/update"
[ "$("$driver" checksum "$folder/QMTemp/Palomar.mdb")" = "$before" ] || fail "QMTemp does not hold the loft as it was"

# The next start opens the migrated loft, asks nothing and removes the installer.
"$driver" start "$folder" no >"$tmp/start"
expect "opened" "$tmp/start"
grep -q "^box: " "$tmp/start" && fail "the start-up said: $(cat "$tmp/start")"
[ ! -e "$folder/Carvolin" ] || fail "the installer was not removed"
[ "$(count Palomas "$tmp/start")" = 300 ] && [ "$(count concurso "$tmp/start")" = 20 ] \
  && [ "$(count coldeta "$tmp/start")" = 2000 ] && [ "$(count Parejas "$tmp/start")" = 30 ] \
  || fail "the migrated loft is not whole: $(cat "$tmp/start")"
echo "update: installed over the earlier loft and migrated it"
